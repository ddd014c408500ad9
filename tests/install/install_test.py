#!/usr/bin/env python3
"""The installed program and its Debian package, made from the build tree
into fresh temporary folders.

    install_test.py tree BUILD_DIR     cmake --install into a temporary prefix:
                                       every file in its place (no lintian
                                       override outside a package), the menu
                                       entry and the AppStream entry valid, the manual page rendering,
                                       the installed program finding its data
                                       from any folder; then make uninstall's
                                       script taking all of it away again
    install_test.py package BUILD_DIR  cpack's .deb: its files, its control
                                       dependencies, lintian, and the program
                                       installed by dpkg into a fresh root
    install_test.py same BUILD_DIR     two cpack runs, seconds apart, give the
                                       same bytes, every file time the last
                                       commit's
    install_test.py source BUILD_DIR   dpkg-buildpackage on a copy of the
                                       tracked files: the same files as cpack
                                       packs, only the fast tests run, and
                                       lintian clean on the source package and
                                       the binary one
"""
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

TIMEOUT_S = 120
BUILD_TIMEOUT_S = 1500  # a whole build and the fast tests, on a busy machine

RUN_S = 1.5  # into the main loop: the data files were found and read
ICON_SIZES = (16, 32, 48, 64, 128, 256)
INSTALLED = sorted(
    ["bin/velokin", "share/velokin/velokin.002", "share/velokin/velokin.001",
     "share/applications/velokin.desktop", "share/metainfo/org.example.velokin.metainfo.xml",
     "share/man/man6/velokin.6.gz",
     "share/doc/velokin/copyright", "share/doc/velokin/changelog.gz"]
    + ["share/icons/hicolor/%dx%d/apps/velokin.png" % (size, size) for size in ICON_SIZES])
PACKAGED = sorted(INSTALLED + ["share/lintian/overrides/velokin"])
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LIBRARIES = ("libsdl2-2.0-0", "libadplug-2.3.3-0", "libc6", "libstdc++6")  # what the program links


class Failure(Exception):
    pass


def run(command, **options):
    options.setdefault("text", True)
    result = subprocess.run(command, capture_output=True, timeout=TIMEOUT_S, **options)
    if result.returncode != 0:
        raise Failure("%s failed (%d): %s%s" % (" ".join(command), result.returncode, result.stdout, result.stderr))
    return result


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    return sorted(found)


def png_size(path):
    with open(path, "rb") as source:
        head = source.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("%s is no PNG" % path)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def check_prefix(prefix, expected):
    """Every file where it belongs, and each of them sound."""
    found = files_under(prefix)
    if found != expected:
        raise Failure("installed %s, expected %s" % (found, expected))
    sections = run(["readelf", "--section-headers", "--wide", os.path.join(prefix, "bin/velokin")]).stdout
    if " .comment " in sections:
        raise Failure("the installed program keeps its .comment section")
    for size in ICON_SIZES:
        got = png_size(os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/velokin.png" % (size, size)))
        if got != (size, size):
            raise Failure("the %d px icon is %dx%d" % ((size,) + got))
    validated = run(["desktop-file-validate", os.path.join(prefix, "share/applications/velokin.desktop")])
    if validated.stdout.strip():
        raise Failure("desktop-file-validate: %s" % validated.stdout)
    # Offline: the screenshots' addresses are checked for form, not fetched.
    run(["appstreamcli", "validate-tree", "--no-net", "--pedantic", "--explain", prefix])
    page = run(["man", "--warnings", "-l", os.path.join(prefix, "share/man/man6/velokin.6.gz")],
               env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
    if page.stderr.strip():
        raise Failure("man -l warned: %s" % page.stderr)
    for heading in ("NAME", "SYNOPSIS", "OPTIONS", "KEYS", "EXIT STATUS", "FILES", "--integer-scaling", "F12"):
        if heading not in page.stdout:
            raise Failure("the manual page has no %s" % heading)
    print("files, icons, menu entry, AppStream entry and manual page in place")


def check_runs_anywhere(program):
    """The installed program, started from an empty folder, finds its data in
    the installed data folder and runs into its main loop."""
    with tempfile.TemporaryDirectory() as elsewhere:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        process = subprocess.Popen([program], cwd=elsewhere, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        deadline = time.monotonic() + RUN_S
        while time.monotonic() < deadline and process.poll() is None:
            time.sleep(0.05)
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        _, errors = process.communicate(timeout=TIMEOUT_S)
    if process.returncode != 255 or errors:
        raise Failure("the installed program ended with %d: %r" % (process.returncode, errors.decode(errors="replace")))
    print("the installed program runs from any folder")


def check_tree(build, scratch):
    prefix = os.path.join(scratch, "prefix")
    listed = os.path.join(scratch, "installed_files.txt")
    env = dict(os.environ, VELOKIN_INSTALLED_LIST=listed)
    env.pop("DESTDIR", None)
    run(["cmake", "--install", build, "--prefix", prefix], env=env)
    check_prefix(prefix, INSTALLED)
    check_runs_anywhere(os.path.join(prefix, "bin", "velokin"))
    # What make uninstall runs; a file of someone else's in a shared folder stays.
    other = os.path.join(prefix, "share", "applications", "other.desktop")
    open(other, "w").close()
    run(["cmake", "-DLIST=" + listed, "-P", os.path.join(SOURCE_DIR, "cmake", "uninstall.cmake")])
    left = files_under(prefix)
    if left != ["share/applications/other.desktop"]:
        raise Failure("uninstall left %s" % left)
    for own in ("share/velokin", "share/doc/velokin"):
        if os.path.exists(os.path.join(prefix, own)):
            raise Failure("uninstall left the folder %s" % own)
    print("uninstall took every installed file away, and the program's own folders")


def make_package(build, folder):
    """cpack's .deb in folder, as make deb makes it (SOURCE_DATE_EPOCH unset)."""
    env = {name: value for name, value in os.environ.items() if name != "SOURCE_DATE_EPOCH"}
    run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", folder], cwd=folder,
        env=env)
    packages = [name for name in os.listdir(folder) if name.endswith(".deb")]
    if len(packages) != 1 or not packages[0].startswith("velokin_"):
        raise Failure("cpack made %s" % packages)
    return os.path.join(folder, packages[0])


def check_same(build, scratch):
    digests = []
    for run_number in range(2):
        folder = os.path.join(scratch, str(run_number))
        os.mkdir(folder)
        if run_number:
            time.sleep(1.1)  # a second later: any file time taken from the clock would differ
        with open(make_package(build, folder), "rb") as package:
            digests.append(hashlib.sha256(package.read()).hexdigest())
    if digests[0] != digests[1]:
        raise Failure("two packages of one commit differ: %s" % digests)
    commit_time = int(run(["git", "-C", SOURCE_DIR, "log", "-1", "--format=%ct"]).stdout)
    package = make_package(build, os.path.join(scratch, "0"))
    listing = run(["dpkg-deb", "--fsys-tarfile", package], text=False).stdout
    with tarfile.open(fileobj=io.BytesIO(listing)) as data:
        times = {member.mtime for member in data.getmembers()}
    if times != {commit_time}:
        raise Failure("file times in the package %s, not the last commit's %d" % (sorted(times)[:5], commit_time))
    print("two packages, the same bytes (sha256 %s), every file time the last commit's" % digests[0][:16])


def check_package(build, scratch):
    package = make_package(build, scratch)
    listed = sorted(line.split()[-1][len("./usr/"):] for line in run(["dpkg-deb", "-c", package]).stdout.splitlines()
                    if not line.startswith("d"))
    if listed != PACKAGED:
        raise Failure("the package holds %s, expected %s" % (listed, PACKAGED))
    depends = run(["dpkg-deb", "-f", package, "Depends"]).stdout.strip()
    missing = [library for library in LIBRARIES if library not in depends]
    if missing:
        raise Failure("Depends: %s lacks %s" % (depends, missing))
    print("package %s, Depends: %s" % (os.path.basename(package), depends))
    lint = subprocess.run(["lintian", "--fail-on", "error,warning,info,pedantic", "--info", "--pedantic", package],
                          capture_output=True, text=True, timeout=TIMEOUT_S)
    if lint.returncode != 0:
        raise Failure("lintian: %s%s" % (lint.stdout, lint.stderr))
    print("lintian: no errors, warnings, informational or pedantic tags")
    root = install_into_fresh_root(package, scratch)
    check_prefix(os.path.join(root, "usr"), PACKAGED)
    check_runs_anywhere(os.path.join(root, "usr", "bin", "velokin"))


def install_into_fresh_root(package, scratch):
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
         "--force-not-root", "--install", package], env=dict(os.environ, PATH=path))
    status = run(["dpkg", "--root=" + root, "--status", "velokin"]).stdout
    if "Status: install ok installed" not in status:
        raise Failure("dpkg left the package as %r" % status)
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
    if not ran or ran & slow or not slow:
        raise Failure("the package's test run ran %d tests, slow ones among them: %s" % (len(ran), sorted(ran & slow)))
    print("dpkg-buildpackage: built, %d fast tests run, none of the %d slow ones" % (len(ran), len(slow)))
    package = os.path.join(scratch, "velokin_%s_%s.deb" % (version(build), run(["dpkg", "--print-architecture"])
                                                              .stdout.strip()))
    listed = sorted(line.split()[-1][len("./usr/"):] for line in run(["dpkg-deb", "-c", package]).stdout.splitlines()
                    if not line.startswith("d"))
    if listed != PACKAGED:
        raise Failure("the source package's .deb holds %s, expected %s" % (listed, PACKAGED))
    changes = [name for name in os.listdir(scratch) if name.endswith(".changes")]
    lint = subprocess.run(["lintian", "--fail-on", "error,warning,info,pedantic", "--info", "--pedantic"]
                          + [os.path.join(scratch, name) for name in changes], capture_output=True, text=True,
                          timeout=TIMEOUT_S)
    if lint.returncode != 0 or len(changes) != 1:
        raise Failure("lintian on %s: %s%s" % (changes, lint.stdout, lint.stderr))
    print("the same files as cpack's; lintian clean on source and binary packages")


def slow_tests(build):
    """The tests that carry a label debian/rules leaves out, as ctest lists them."""
    with open(os.path.join(SOURCE_DIR, "debian", "rules")) as rules:
        labels = re.search(r"^SLOW_TESTS := (.+)$", rules.read(), re.M).group(1)
    listing = run(["ctest", "-N", "-L", labels], cwd=build).stdout
    return set(re.findall(r"Test +#\d+: (\S+)", listing))


def version(build):
    with open(os.path.join(build, "CPackConfig.cmake")) as config:
        return re.search(r'set\(CPACK_PACKAGE_VERSION "([^"]+)"\)', config.read()).group(1)


def main():
    checks = {"tree": check_tree, "package": check_package, "same": check_same, "source": check_source}
    if len(sys.argv) != 3 or sys.argv[1] not in checks:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[2])
    for tool in ("cmake", "cpack", "dpkg-deb", "lintian", "desktop-file-validate", "man", "readelf", "git",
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
