#!/usr/bin/env python3
"""The installed programs and their Debian packages, made from the build tree
and the source into fresh temporary folders.

    install_test.py tree BUILD_DIR     cmake --install into a temporary prefix
                                       under a group-writable umask: every
                                       file in its place with its mode (no
                                       lintian override outside a package),
                                       the menu entry, AppStream entry and
                                       manual pages sound, the installed
                                       programs finding their data from any
                                       folder; then make uninstall's script
                                       taking away the files and the folders
                                       the install made, and a second run
                                       finding nothing to do
    install_test.py package BUILD_DIR  make deb's script twice, seconds apart,
                                       in two folders, the second under a
                                       group-writable umask: the same bytes,
                                       every file time the changelog's; both
                                       packages' files, modes and Depends,
                                       lintian, and both installed by dpkg
                                       into a fresh root
    install_test.py source BUILD_DIR   dpkg-buildpackage on a copy of the
                                       tracked files, with its tests: only the
                                       fast tests run, the same files as make
                                       deb's, lintian clean on the source
                                       package and the binary ones
"""
import email.utils
import hashlib
import io
import os
import re
import shutil
import signal
import subprocess
import sys
import tarfile
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import png_file  # noqa: E402

TIMEOUT_S = 120
BUILD_TIMEOUT_S = 1500  # a whole build and the fast tests, on a busy machine

RUN_S = 1.5  # into the main loop: the data files were found and read
ICON_SIZES = (16, 32, 48, 64, 128, 256)
GROUP_WRITABLE = 0o002  # a umask common where each user has a private group
PROGRAMS = ("games/velokin", "games/velokin_record")  # 0755; every other file 0644, every folder 0755
MANIFEST = "share/games/velokin/installed-files.txt"
# Each package's files under /usr, and what make install puts in place of them.
PACKAGES = {
    "velokin": sorted(
        ["games/velokin", "share/games/velokin/velokin.002", "share/games/velokin/velokin.001",
         "share/applications/velokin.desktop", "share/metainfo/org.example.velokin.metainfo.xml",
         "share/man/man6/velokin.6.gz", "share/doc/velokin/copyright", "share/doc/velokin/changelog.gz",
         "share/lintian/overrides/velokin"]
        + ["share/icons/hicolor/%dx%d/apps/velokin.png" % (size, size) for size in ICON_SIZES]),
    "velokin-record": sorted(
        ["games/velokin_record", "share/man/man6/velokin_record.6.gz",
         "share/doc/velokin-record/copyright", "share/doc/velokin-record/changelog.gz"]),
}
# What each package's Depends must name: the libraries its program links, and
# for the recorder the package with the data files.
DEPENDS = {
    "velokin": ("libsdl2-2.0-0", "libadplug-2.3.3-0", "libasound2", "libx11-6", "libc6", "libstdc++6"),
    "velokin-record": ("velokin (= ", "libavcodec", "libavformat", "libavutil", "libadplug-2.3.3-0", "libc6"),
}
# Each manual page: the headings it must have; every option the program's
# --help names must be in it too.
MANUALS = {
    "velokin": ("NAME", "SYNOPSIS", "OPTIONS", "KEYS", "EXIT STATUS", "FILES", "F12"),
    "velokin_record": ("NAME", "SYNOPSIS", "OPTIONS", "EXIT STATUS", "FILES", "EXAMPLES"),
}
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


class Failure(Exception):
    pass


def run(command, **options):
    options.setdefault("text", True)
    options.setdefault("timeout", TIMEOUT_S)
    result = subprocess.run(command, capture_output=True, **options)
    if result.returncode != 0:
        raise Failure("%s failed (%d): %s%s" % (" ".join(command), result.returncode, result.stdout, result.stderr))
    return result


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    return sorted(found)


def png_size(path):
    try:
        return png_file.png_size(path)
    except png_file.NotPng as e:
        raise Failure(str(e))


def check_modes(modes, where):
    """modes: path under the prefix (or ./usr/) -> mode, folders ending in /."""
    wrong = []
    for path, mode in sorted(modes.items()):
        wanted = 0o755 if path.endswith("/") or path in PROGRAMS else 0o644
        if mode & 0o7777 != wanted:
            wrong.append("%s %o" % (path, mode & 0o7777))
    if wrong:
        raise Failure("%s: modes other than 0755 for folders and programs, 0644 for the rest: %s" % (where, wrong))


def modes_under(root):
    modes = {}
    for folder, folders, names in os.walk(root):
        for name in folders:
            modes[os.path.relpath(os.path.join(folder, name), root) + "/"] = os.lstat(os.path.join(folder, name)).st_mode
        for name in names:
            modes[os.path.relpath(os.path.join(folder, name), root)] = os.lstat(os.path.join(folder, name)).st_mode
    return modes


def check_prefix(prefix, expected):
    """Every file where it belongs, and each of them sound."""
    found = files_under(prefix)
    if found != expected:
        raise Failure("installed %s, expected %s" % (found, expected))
    programs = [program for program in PROGRAMS if program in expected]
    for program in programs:
        sections = run(["readelf", "--section-headers", "--wide", os.path.join(prefix, program)]).stdout
        if " .comment " in sections:
            raise Failure("the installed %s keeps its .comment section" % program)
    if "games/velokin" in expected:
        check_menu_entries(prefix)
    for program in programs:
        check_manual(prefix, os.path.basename(program))
    print("files in place: %s" % ", ".join(programs))


def check_menu_entries(prefix):
    for size in ICON_SIZES:
        got = png_size(os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/velokin.png" % (size, size)))
        if got != (size, size):
            raise Failure("the %d px icon is %dx%d" % ((size,) + got))
    validated = run(["desktop-file-validate", os.path.join(prefix, "share/applications/velokin.desktop")])
    if validated.stdout.strip():
        raise Failure("desktop-file-validate: %s" % validated.stdout)
    # Offline: the screenshots' addresses are checked for form, not fetched.
    run(["appstreamcli", "validate-tree", "--no-net", "--pedantic", "--explain", prefix])


def check_manual(prefix, program):
    page = run(["man", "--warnings", "-l", os.path.join(prefix, "share/man/man6/%s.6.gz" % program)],
               env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
    if page.stderr.strip():
        raise Failure("man -l %s warned: %s" % (program, page.stderr))
    options = set(re.findall(r"(?<![\w-])--[a-z][a-z-]+", run([os.path.join(prefix, "games", program), "--help"]).stdout))
    missing = [name for name in MANUALS[program] + tuple(sorted(options)) if name not in page.stdout]
    if missing or not options:
        raise Failure("the manual page of %s lacks %s" % (program, missing or "options"))


def check_runs_anywhere(games):
    """The installed programs, started from an empty folder, find their data
    in the installed data folder: the intro runs into its main loop, the
    recorder makes a short video."""
    with tempfile.TemporaryDirectory() as elsewhere:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        process = subprocess.Popen([os.path.join(games, "velokin")], cwd=elsewhere, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + RUN_S
        while time.monotonic() < deadline and process.poll() is None:
            time.sleep(0.05)
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        _, errors = process.communicate(timeout=TIMEOUT_S)
        if process.returncode != 255 or errors:
            raise Failure("the installed program ended with %d: %r"
                          % (process.returncode, errors.decode(errors="replace")))
        recorder = os.path.join(games, "velokin_record")
        if os.path.exists(recorder):
            recorded = run([recorder, "--ticks", "20", "--time", "12:00", "short.mkv"], cwd=elsewhere)
            if "silent" in recorded.stdout or not os.path.getsize(os.path.join(elsewhere, "short.mkv")):
                raise Failure("the installed recorder made %r" % recorded.stdout)
    print("the installed programs run from any folder")


def uninstall(prefix):
    return run(["cmake", "-DPREFIX=" + prefix, "-P", os.path.join(SOURCE_DIR, "cmake", "uninstall.cmake")]).stdout


def check_tree(build, scratch):
    prefix = os.path.join(scratch, "prefix")
    recorder = os.path.exists(os.path.join(build, "tools", "record", "velokin_record"))
    expected = [name for name in PACKAGES["velokin"] + (PACKAGES["velokin-record"] if recorder else [])
                if not name.startswith(("share/lintian/", "share/doc/velokin-record/"))]
    # A shared folder that was there before, with a stranger's file in it.
    stranger = os.path.join(prefix, "share", "applications", "other.desktop")
    os.makedirs(os.path.dirname(stranger))
    open(stranger, "w").close()
    env = {name: value for name, value in os.environ.items() if name != "DESTDIR"}
    umask = os.umask(GROUP_WRITABLE)
    try:
        for _ in range(2):  # a second install over the first keeps the list of folders made
            run(["cmake", "--install", build, "--prefix", prefix], env=env)
    finally:
        os.umask(umask)
    os.remove(stranger)
    check_prefix(prefix, sorted(expected + [MANIFEST]))
    check_modes(modes_under(prefix), "the install")
    check_runs_anywhere(os.path.join(prefix, "games"))
    open(stranger, "w").close()
    uninstall(prefix)
    if files_under(prefix) != ["share/applications/other.desktop"]:
        raise Failure("uninstall left %s" % files_under(prefix))
    folders = sorted(os.path.relpath(folder, prefix) for folder, _, _ in os.walk(prefix))
    if folders != [".", "share", "share/applications"]:
        raise Failure("uninstall left the folders %s, not only those that were there before" % folders)
    again = uninstall(prefix)
    if "Nothing to uninstall" not in again:
        raise Failure("a second uninstall said %r" % again)
    print("uninstall took every installed file away and the folders the install made; a second one had nothing to do")


def package_files(package):
    """The files of a .deb under ./usr/, with their modes (folders end in /)."""
    listing = run(["dpkg-deb", "--fsys-tarfile", package], text=False).stdout
    with tarfile.open(fileobj=io.BytesIO(listing)) as data:
        members = data.getmembers()
    modes = {}
    for member in members:
        name = member.name[len("./usr/"):] if member.name.startswith("./usr/") else None
        if name:
            modes[name.rstrip("/") + ("/" if member.isdir() else "")] = member.mode
    return modes, members


def make_packages(folder):
    """make deb's packages in folder, by its own script."""
    env = {name: value for name, value in os.environ.items() if name != "SOURCE_DATE_EPOCH"}
    run(["bash", os.path.join(SOURCE_DIR, "scripts", "build_deb.sh"), folder], env=dict(env, JOBS="4"),
        timeout=BUILD_TIMEOUT_S)
    return debs_in(folder)


def debs_in(folder):
    """The binary packages in folder, by package name (the -dbgsym ones aside)."""
    found = {}
    for name in os.listdir(folder):
        match = re.match(r"([a-z-]+)_[^_]+_[^_]+\.deb$", name)
        if match and not match.group(1).endswith("-dbgsym"):
            found[match.group(1)] = os.path.join(folder, name)
    if sorted(found) != sorted(PACKAGES):
        raise Failure("%s holds the packages %s, expected %s" % (folder, sorted(found), sorted(PACKAGES)))
    return found


def changelog_time():
    with open(os.path.join(SOURCE_DIR, "debian", "changelog")) as changelog:
        stamp = re.search(r"^ -- .*?  (.+)$", changelog.read(), re.M).group(1)
    return int(email.utils.parsedate_to_datetime(stamp).timestamp())


def check_package(build, scratch):
    made = []
    for number, umask in enumerate((0o022, GROUP_WRITABLE)):
        if number:
            time.sleep(1.1)  # a second later: any file time taken from the clock would differ
        old = os.umask(umask)
        try:
            made.append(make_packages(os.path.join(scratch, "build%d" % number, "out")))
        finally:
            os.umask(old)
    digests = [{name: hashlib.sha256(open(path, "rb").read()).hexdigest() for name, path in debs.items()}
               for debs in made]
    if digests[0] != digests[1]:
        raise Failure("two make deb of one source in two folders differ: %s" % digests)
    print("two make deb, the same bytes: %s" % {name: digest[:16] for name, digest in digests[0].items()})
    stamp = changelog_time()
    for name, package in made[1].items():
        modes, members = package_files(package)
        listed = sorted(path for path in modes if not path.endswith("/"))
        if listed != PACKAGES[name]:
            raise Failure("%s holds %s, expected %s" % (name, listed, PACKAGES[name]))
        check_modes(modes, "%s, made under umask %03o" % (name, GROUP_WRITABLE))
        times = {member.mtime for member in members}
        if times != {stamp}:
            raise Failure("file times in %s %s, not the changelog's %d" % (name, sorted(times)[:5], stamp))
        depends = run(["dpkg-deb", "-f", package, "Depends"]).stdout.strip()
        missing = [library for library in DEPENDS[name] if library not in depends]
        section = run(["dpkg-deb", "-f", package, "Section"]).stdout.strip()
        if missing or section != "games":
            raise Failure("%s: Section %s, Depends: %s lacks %s" % (name, section, depends, missing))
        print("%s: Depends: %s" % (name, depends))
    lint = subprocess.run(["lintian", "--fail-on", "error,warning,info,pedantic", "--info", "--pedantic"]
                          + sorted(made[1].values()), capture_output=True, text=True, timeout=TIMEOUT_S)
    if lint.returncode != 0:
        raise Failure("lintian: %s%s" % (lint.stdout, lint.stderr))
    print("lintian: no errors, warnings, informational or pedantic tags")
    root = install_into_fresh_root([made[1]["velokin"], made[1]["velokin-record"]], scratch)
    check_prefix(os.path.join(root, "usr"), sorted(PACKAGES["velokin"] + PACKAGES["velokin-record"]))
    check_runs_anywhere(os.path.join(root, "usr", "games"))


def install_into_fresh_root(packages, scratch):
    """dpkg's own install into an empty root with an empty package database
    (so the libraries count as missing); as a normal user dpkg may only
    install, not change owners."""
    root = os.path.join(scratch, "root")
    database = os.path.join(root, "var", "lib", "dpkg")
    for folder in ("info", "updates"):
        os.makedirs(os.path.join(database, folder))
    for name in ("status", "available"):
        open(os.path.join(database, name), "w").close()
    # dpkg looks for ldconfig and start-stop-daemon, which a user's PATH may lack.
    path = os.environ.get("PATH", "") + ":/usr/sbin:/sbin"
    run(["dpkg", "--root=" + root, "--log=/dev/null", "--force-depends", "--force-script-chrootless",
         "--force-not-root", "--install"] + packages, env=dict(os.environ, PATH=path))
    for name in PACKAGES:
        status = run(["dpkg", "--root=" + root, "--status", name]).stdout
        if "Status: install ok installed" not in status:
            raise Failure("dpkg left %s as %r" % (name, status))
    return root


def check_source(build, scratch):
    tree = os.path.join(scratch, "velokin")
    os.mkdir(tree)
    tracked = run(["git", "-C", SOURCE_DIR, "ls-files", "-z"]).stdout.split("\0")
    for name in filter(None, tracked):
        source = os.path.join(SOURCE_DIR, name)
        if os.path.lexists(source):
            os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
            shutil.copy2(source, os.path.join(tree, name), follow_symlinks=False)
    env = dict(os.environ, DEB_BUILD_OPTIONS="parallel=4")
    env.pop("SOURCE_DATE_EPOCH", None)
    built = subprocess.run(["dpkg-buildpackage", "-us", "-uc"], cwd=tree, env=env, capture_output=True, text=True,
                           timeout=BUILD_TIMEOUT_S)
    log = built.stdout + built.stderr
    if built.returncode != 0:
        raise Failure("dpkg-buildpackage failed (%d): %s" % (built.returncode, log[-3000:]))
    ran = set(re.findall(r"Test +#\d+: (\S+) ", log))
    slow = slow_tests(build)
    if not ran or ran & slow or not slow or " left out" in log:
        raise Failure("the package's test run ran %d tests, slow ones among them: %s; %s"
                      % (len(ran), sorted(ran & slow), re.findall(r"velokin: .* left out.*", log)))
    print("dpkg-buildpackage: built, %d fast tests run, none of the %d slow ones, no part left out"
          % (len(ran), len(slow)))
    for name, package in debs_in(scratch).items():
        listed = sorted(path for path in package_files(package)[0] if not path.endswith("/"))
        if listed != PACKAGES[name]:
            raise Failure("the source package's %s holds %s, expected %s" % (name, listed, PACKAGES[name]))
    changes = [name for name in os.listdir(scratch) if name.endswith(".changes")]
    lint = subprocess.run(["lintian", "--fail-on", "error,warning,info,pedantic", "--info", "--pedantic"]
                          + [os.path.join(scratch, name) for name in changes], capture_output=True, text=True,
                          timeout=TIMEOUT_S)
    if lint.returncode != 0 or len(changes) != 1:
        raise Failure("lintian on %s: %s%s" % (changes, lint.stdout, lint.stderr))
    print("the same files as make deb's; lintian clean on source and binary packages")


def slow_tests(build):
    """The tests that carry a label debian/rules leaves out, as ctest lists them."""
    with open(os.path.join(SOURCE_DIR, "debian", "rules")) as rules:
        labels = re.search(r"^SLOW_TESTS := (.+)$", rules.read(), re.M).group(1)
    listing = run(["ctest", "-N", "-L", labels], cwd=build).stdout
    return set(re.findall(r"Test +#\d+: (\S+)", listing))


def main():
    checks = {"tree": check_tree, "package": check_package, "source": check_source}
    if len(sys.argv) != 3 or sys.argv[1] not in checks:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[2])
    for tool in ("cmake", "dpkg-deb", "lintian", "desktop-file-validate", "man", "readelf", "git",
                 "appstreamcli", "dpkg-buildpackage", "dh"):
        if shutil.which(tool) is None:
            print("FAILED: %s is missing (run scripts/setup.sh test)" % tool)
            return 1
    try:
        with tempfile.TemporaryDirectory() as scratch:
            checks[sys.argv[1]](build, scratch)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print("FAILED: %s" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
