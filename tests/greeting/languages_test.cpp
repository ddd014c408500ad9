// A greeting in each European language written in Latin, Greek or Cyrillic
// script: a real greeting with typical names goes into a greeting and is
// drawn, the name signs the banner, and each letter of the language's
// alphabet is drawn apart from every other in the rows the scroller shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "codec/cp437.h"
#include "codec/unicode_tables.h"
#include "glyphs/letters.h"
#include "greeting/banner.h"
#include "greeting/greeting_file.h"
#include "greeting/greeting_text.h"

namespace velokin {
namespace {

// Takes each language through the parser and the font from one table. One test builds a greeting
// file around the language's greeting and signer, parses it and looks at the coded line cell by
// cell. Another decodes the alphabet to code points and compares the letters' glyph rows with one
// another. The last leaves the table aside and walks the font itself, asking the banner about its
// capitals and digits. The tests share nothing but the constant table, so they run in any order.
struct Language {
  const char* name;
  const char* greeting;  // UTF-8, a scroll line
  const char* signer;    // the banner's name
  const char* letters;   // the alphabet beyond ASCII's, capitals and small
};

// The first letter of a row decides whether A to Z join its alphabet, so a Greek or Cyrillic row
// must begin with a letter of its own script. No letter may stand twice in a row, nor an ASCII
// letter in a Latin one: the second would count as looking like the first. The signer need not
// occur in the greeting, as the French row shows.
const Language Languages[] = {
    {"Albanian", "Gëzuar Krishtlindjet, Çelë!", "Dritë", "ÇËçë"},
    {"Belarusian", "З Калядамі, Алесь і Янка! Ў", "Алесь",
     "АБВГДЕЁЖЗІЙКЛМНОПРСТУЎФХЦЧШЫЬЭЮЯабвгдеёжзійклмнопрстуўфхцчшыьэюя"},
    {"Bulgarian", "Весела Коледа, Гергана и Божидар!", "Божидар",
     "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯабвгдежзийклмнопрстуфхцчшщъьюя"},
    {"Catalan", "Bon Nadal, Núria i Pol! Col·legi", "Núria", "ÀÈÉÍÏÒÓÚÜÇàèéíïòóúüç·"},
    {"Croatian", "Sretan Božić, Đurđa i Tomislav!", "Đurđa", "ČĆĐŠŽčćđšž"},
    {"Czech", "Veselé Vánoce, Jiří a Řehoř!", "Jiří", "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž"},
    {"Danish", "Glædelig jul, Søren og Åse!", "Søren", "ÆØÅæøå"},
    {"Dutch", "Vrolijk kerstfeest, Joël!", "Joël", "ËÏÉëïé"},
    {"English", "Merry Christmas, Chloë and Zoë!", "Chloë", ""},
    {"Esperanto", "Gajan Kristnaskon, Ĉiĝo kaj Ŝaŭno!", "Ŝaŭno", "ĈĜĤĴŜŬĉĝĥĵŝŭ"},
    {"Estonian", "Häid jõule, Jüri ja Tõnu!", "Tõnu", "ÄÖÕÜŠŽäöõüšž"},
    {"Faroese", "Gleðilig jól, Rógvi og Ásla!", "Rógvi", "ÁÐÍÓÚÝÆØáðíóúýæø"},
    {"Finnish", "Hyvää joulua, Äijä ja Pärttyli!", "Pärttyli", "ÄÖÅäöå"},
    {"French", "Joyeux Noël, Zoé ! À bientôt 🎄❤️", "François", "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸàâæçéèêëîïôœùûüÿ«»"},
    {"German", "Frohe Weihnachten, Jörg & Jürgen!", "Jörg", "ÄÖÜäöüß„"},
    {"Greek", "Καλά Χριστούγεννα, Ελένη!", "Ελένη",
     "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρσςτυφχψωΆΈΉΊΌΎΏΪΫάέήίόύώϊϋΐΰ"},
    {"Hungarian", "Boldog karácsonyt, Győző!", "Győző", "ÁÉÍÓÖŐÚÜŰáéíóöőúüű"},
    {"Icelandic", "Gleðileg jól, Þórður og Guðrún!", "Þórður", "ÁÐÉÍÓÚÝÞÆÖáðéíóúýþæö"},
    {"Irish", "Nollaig shona, Seán agus Síle!", "Síle", "ÁÉÍÓÚáéíóú"},
    {"Italian", "Buon Natale, Niccolò e Lucía!", "Niccolò", "ÀÈÉÌÒÙàèéìòù"},
    {"Latvian", "Priecīgus Ziemassvētkus, Jānis!", "Jānis", "ĀČĒĢĪĶĻŅŠŪŽāčēģīķļņšūž"},
    {"Lithuanian", "Linksmų Kalėdų, Ąžuolas!", "Ąžuolas", "ĄČĘĖĮŠŲŪŽąčęėįšųūž"},
    {"Luxembourgish", "Schéine Chrëschtdag, Léon!", "Léon", "ÄÉËäéë"},
    {"Macedonian", "Среќен Божиќ, Ѓорѓи и Ѕвезда!", "Ѓорѓи",
     "АБВГДЃЕЖЗЅИЈКЛЉМНЊОПРСТЌУФХЦЧЏШабвгдѓежзѕијклљмнњопрстќуфхцчџш"},
    {"Maltese", "Il-Milied it-tajjeb, Ġorġ u Ħanna!", "Ġorġ", "ĊĠĦŻċġħżÀÈÌÒÙàèìòù"},
    {"Norwegian", "God jul, Bjørn og Åse!", "Bjørn", "ÆØÅæøå"},
    {"Polish", "Wesołych Świąt, Łukasz!", "Łukasz", "ĄĆĘŁŃÓŚŹŻąćęłńóśźż"},
    {"Portuguese", "Feliz Natal, João e Conceição!", "João", "ÁÂÃÀÇÉÊÍÓÔÕÚáâãàçéêíóôõú"},
    {"Romanian", "Crăciun fericit, Ștefan și Ioana!", "Ștefan", "ĂÂÎȘȚăâîșț"},
    {"Russian", "С Рождеством, Алёша и Наташа!", "Алёша",
     "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
    {"Serbian", "Срећан Божић, Ђорђе и Љиљана!", "Ђорђе",
     "АБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШабвгдђежзијклљмнњопрстћуфхцчџш"},
    {"Slovak", "Veselé Vianoce, Ľubomír a Ďurko!", "Ľubomír", "ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽáäčďéíĺľňóôŕšťúýž"},
    {"Slovenian", "Vesel božič, Janez in Špela!", "Špela", "ČŠŽčšž"},
    {"Spanish", "¡Feliz Navidad, Begoña e Íñigo!", "Íñigo", "ÁÉÍÑÓÚÜáéíñóúü¿¡"},
    {"Swedish", "God jul, Åsa och Örjan!", "Örjan", "ÅÄÖåäö"},
    {"Turkish", "Mutlu yıllar, Şükrü ve Gülşen!", "Şükrü", "ÇĞİÖŞÜçğıöşü"},
    {"Ukrainian", "З Різдвом, Олесю! Ґанок, їжак", "Олеся",
     "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯабвгґдеєжзиіїйклмнопрстуфхцчшщьюя"},
    {"Welsh", "Nadolig llawen, Siân! Dŵr, tŷ", "Siân", "ÂÊÎÔÛŴŶÁÉÍÓÚẀẂẄỲÝÏâêîôûŵŷáéíóúẁẃẅỳýï"},
};

// NextCodePoint moves i on, which is why the loop has no step of its own. "ÆØÅæøå" is 12 bytes and
// comes out as 6 characters. The check is an EXPECT because an ASSERT can only stand in a function
// that returns nothing.
std::u32string Decoded(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    EXPECT_TRUE(NextCodePoint(utf8, i, c));
    out.push_back(c);
  }
  return out;
}

TEST(Languages, EachGreetingIsReadAndDrawnAndItsNameSignsTheBanner) {
  for (const Language& language : Languages) {
    // The same greeting is both the scroll line and the goodbye, so that the two coded results can
    // be compared below.
    const std::string file = std::string("[scroll]\n") + language.greeting + "\n[farewell]\nname: " + language.signer +
                             "\ngoodbye: " + language.greeting + "\n";
    const ReadGreeting read = ParseGreeting(file, "g.txt");
    // Has to stop the test here, since the words are dereferenced from the next line on.
    ASSERT_TRUE(read.words) << language.name << ": " << read.error;
    const ScrollLines& scroll = read.words->scroll;
    const std::string_view line = scroll.Line(1);
    for (size_t i = 0; i < line.size(); ++i) {
      // Where char is signed, a code from 0x80 up would be negative and index before the start of
      // the glyph table.
      const auto code = static_cast<uint8_t>(line[i]);
      // Checks both directions: a space must have no glyph, and every other cell must have one. An
      // emoji in the greeting is held to this as well.
      EXPECT_EQ(scroll.Page().glyphs[code] == nullptr, code == ' ') << language.name << " cell " << i;
    }
    EXPECT_EQ(read.words->farewell.goodbye, std::string(line)) << language.name << ": one code page for both";
    EXPECT_GE(read.words->farewell.banner.size(), 8u) << language.name;
  }
}

TEST(Languages, EachLetterOfAnAlphabetIsDrawnApartFromTheOthers) {
  const std::u32string ascii = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (const Language& language : Languages) {
    const std::u32string extra = Decoded(language.letters);
    // Greek begins at U+0370 and Cyrillic at U+0400, so a lower first letter means Latin. English
    // has no extra letters and counts as Latin through the empty test. Greek Α and Cyrillic А are
    // thus never compared with the Latin A.
    const bool latin = extra.empty() || extra[0] < 0x370;
    const std::u32string alphabet = (latin ? ascii : U"") + extra;
    // Made anew for each language: two letters may look alike as long as no single alphabet has
    // both. The key is the picture, the value the letter that had it first.
    std::map<std::array<uint8_t, 9>, char32_t> seen;
    for (const char32_t letter : alphabet) {
      const GlyphRows* rows = LetterRows(letter);
      // A missing letter ends the whole test, because its rows are read just below.
      ASSERT_NE(rows, nullptr) << language.name << " U+" << std::hex << uint32_t{letter};
      std::array<uint8_t, 9> shown{};
      // The first row is left out, so two letters that differ only there count as alike. What
      // remains must fit the nine bytes of shown.
      std::copy(rows->begin() + 1, rows->end(), shown.begin());
      // emplace keeps the entry already there, so on a clash the iterator points to the earlier
      // letter and the message can name both.
      const auto [at, fresh] = seen.emplace(shown, letter);
      EXPECT_TRUE(fresh) << language.name << ": U+" << std::hex << uint32_t{letter} << " looks like U+"
                         << uint32_t{at->second};
    }
  }
}

// A capital: a letter some small letter has for its capital.
bool Capital(char32_t c) {
  // Searches the results of the mapping, not its sources. A capital that no entry leads to is not
  // recognised, and the banner test then passes over it.
  return (c >= 'A' && c <= 'Z') ||
         std::any_of(Capitals.begin(), Capitals.end(), [c](const CharacterMap& entry) { return entry.to == c; });
}

TEST(Languages, TheFarewellBannerTakesEveryCapitalTheFontHasAndTheDigits) {
  // Counts what was really checked: without the bound after the loop, an empty font or a Capital
  // that matched nothing would pass unnoticed.
  size_t taken = 0;
  for (const LetterGlyph& letter : Letters()) {
    const char32_t c = letter.character;
    if (Capital(c) || (c >= '0' && c <= '9')) {
      ++taken;
      EXPECT_TRUE(BannerHasLetter(c)) << "U+" << std::hex << uint32_t{c};
    }
  }
  EXPECT_GT(taken, 180u);
}

}  // namespace
}  // namespace velokin
