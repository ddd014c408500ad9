// Ordered from the rarest to the likeliest, since a match costs fewer bits
// the nearer its source: season's wishes in the languages the font draws,
// the intro's own lines as the maker offers them, the common English forms,
// and last the greeting file's own keys.
#include "greeting/link_dictionary.h"

namespace velokin {

// MakeGreetingLink and ReadPayload both pass these bytes; the first format goes without them. A
// link's check covers only its packed bytes, not this text, so after an edit here an old link
// could pass its check and still open with wrong words. That holds for a corrected letter, a
// trimmed space or accents saved in another Unicode form. The pieces join with nothing between
// them, so each line feed must be written out, and a NUL would end the view early. Matches reach
// back from the end: a greeting that opens with the last line finds it only 16 bytes away.
const std::string_view LinkDictionary =
    "Nollaig Shona Duit\nNadolig Llawen a Blwyddyn Newydd Dda\nGleðileg jól og farsælt komandi ár\n"
    "Gëzuar Krishtlindjet\nIl-Milied it-Tajjeb\nZorionak eta urte berri on\nBon Nadal i feliç any nou\n"
    "Linksmų Kalėdų ir laimingų Naujųjų metų!\nPriecīgus Ziemassvētkus un laimīgu Jauno gadu!\n"
    "Häid jõule ja head uut aastat!\nMutlu Noeller ve mutlu yıllar!\nCrăciun fericit și La mulți ani!\n"
    "Sretan Božić i sretna Nova godina!\nVesel božič in srečno novo leto!\n"
    "Veselé Vianoce a šťastný nový rok!\nVeselé Vánoce a šťastný nový rok!\n"
    "Boldog karácsonyt és boldog új évet!\nWesołych Świąt i szczęśliwego Nowego Roku!\n"
    "Wesołych Świąt Bożego Narodzenia\nСрећан Божић и срећна Нова година!\n"
    "Весела Коледа и честита Нова година!\nВеселого Різдва і щасливого Нового року!\n"
    "З Різдвом Христовим!\nЗ Новим роком!\nС Рождеством Христовым!\nС наступающим Новым годом!\n"
    "С Новым годом и Рождеством!\nПоздравляем\nЖелаем счастья, здоровья и любви\n"
    "Καλά Χριστούγεννα και Ευτυχισμένο το Νέο Έτος!\nΚαλά Χριστούγεννα!\nΕυτυχισμένο το 2027!\n"
    "Χρόνια πολλά!\nΚαλή χρονιά!\nHyvää joulua ja onnellista uutta vuotta!\nRauhallista joulua!\n"
    "Glædelig jul og godt nytår!\nGod jul og godt nyttår!\nGod jul och gott nytt år!\n"
    "Vrolijk kerstfeest en een gelukkig nieuwjaar!\nFijne feestdagen!\nPrettige kerstdagen\n"
    "Feliz Natal e um próspero Ano Novo!\nBoas Festas!\nBuon Natale e felice anno nuovo!\n"
    "Buone feste!\nTanti auguri a tutti!\n¡Feliz Navidad y próspero Año Nuevo!\n¡Felices fiestas!\n"
    "Joyeux Noël et bonne année !\nMeilleurs vœux pour la nouvelle année\nBonnes fêtes !\n"
    "Frohe Weihnachten und ein gutes neues Jahr!\nFröhliche Weihnachten und einen guten Rutsch!\n"
    "Frohes Fest!\nein frohes neues Jahr\nFrohe Weihnachten!\nLiebe Grüße\nHerzliche Grüße von\n"
    "[scroll]\n \n* * * * * * * * * * * * * * \nvelokin - a Christmas intro\nby Kaarna of Tinsel Drift\n"
    "* * * * * * * * * * * * * * \nWe made this little intro\nto wish all of you, near and far,\n"
    "MERRY CHRISTMAS,\nA PEACEFUL SEASON\nand\nA HAPPY NEW YEAR!\n \nTime for two Christmas stories\n"
    "********\nThe snow lay soft and deep,\nthe town had gone to sleep,\nbut one small window, bright,\n"
    "still held a lantern light.\nA girl sat by the flame\nand whispered one dear name:\n"
    "her father's, gone since May\non ships so far away.\nThen sleigh bells, then the door,\n"
    "a voice she knew before,\nand Father - home once more!\n \n*******\n \n"
    "And the second, closer to home:\n*******\nA coder, late at night,\nsat in the screen's blue light.\n"
    "His tea had long gone cold,\nhis pizza, three days old,\nyet byte by byte he wrote\n"
    "the snow, the stars, each note,\nand when the clock struck four\nand snow had reached the door,\n"
    "he sent it out to you,\nthis greeting, warm and new,\nwith all his wishes too.\n \n"
    "We hope our verses warmed you\nlike cocoa on a frosty night.\n \nGreetings to our friends\n"
    "who kept us going all year:\nKide, Lumo and Nietos\nThank you for everything!\n \n"
    "A warm hello to everyone on\nthe #lumihanki channel!\n \nWant to say hello?\nkaarna@example.org\n"
    "or\nlook for our web page at\nwww.example.org/tinseldrift\n \n- Credits -\n"
    "Code, graphics and design:\nKaarna / Tinsel Drift\nMusic: Routa\nPoems: Kynttilä\n"
    "kynttila@example.org\nReplay: the AdPlug library\n \n"
    "[farewell]\nname: VELOKIN\ncontact: Mail: kaarna@example.org        Web: www.example.org/tinseldrift\n"
    "goodbye: Thats all folks.... Have a merry x-mas!\nsignature: - Kaarna of Tinsel Drift\n"
    "Season's Greetings\nHappy Holidays!\nWarm wishes for the holidays\nPeace and joy\n"
    "Wishing you and your family a wonderful Christmas\nand all the best for the new year.\n"
    "Thank you for this year!\nWith love,\nLove from all of us\nHugs and kisses\nBest wishes\n"
    "Dear friends,\nDear family,\nDear Mum and Dad,\nSee you soon!\nmerry christmas\nhappy new year\n"
    "MERRY CHRISTMAS AND A HAPPY NEW YEAR!\nMerry Christmas and a Happy New Year!\n"
    "Merry Christmas and a happy new year!\nA Merry Christmas to you all!\n"
    "We wish you a Merry Christmas\n\n[farewell]\nname: \ncontact: \ngoodbye: \nsignature: - \n"
    "[scroll]\nMerry Christmas, \nHappy New Year!\n";

}  // namespace velokin
