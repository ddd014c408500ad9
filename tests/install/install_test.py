#!/usr/bin/env python3
"""The installed program and its Debian package, made from the build tree
into fresh temporary folders.

    install_test.py tree BUILD_DIR     cmake --install into a temporary prefix:
                                       every file in its place, the menu entry
                                       valid, the manual page rendering, and
                                       the installed program finding its data
                                       from any folder
    install_test.py package BUILD_DIR  cpack's .deb: its files, its control
                                       dependencies, lintian, and the program
                                       installed by dpkg into a fresh root
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TIMEOUT_S = 120
RUN_S = 1.5  # into the main loop: the data files were found and read
ICON_SIZES = (16, 32, 48, 64, 128, 256)
INSTALLED = sorted(
    ["bin/velokin", "share/velokin/velokin.002", "share/velokin/velokin.001",
     "share/applications/velokin.desktop", "share/man/man6/velokin.6.gz",
     "share/doc/velokin/copyright", "share/doc/velokin/changelog.gz", "share/lintian/overrides/velokin"]
    + ["share/icons/hicolor/%dx%d/apps/velokin.png" % (size, size) for size in ICON_SIZES])
LIBRARIES = ("libsdl2-2.0-0", "libadplug-2.3.3-0", "libc6", "libstdc++6")  # what the program links


class Failure(Exception):
    pass


def run(command, **options):
    result = subprocess.run(command, capture_output=True, text=True, timeout=TIMEOUT_S, **options)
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


def check_prefix(prefix):
    """Every file where it belongs, and each of them sound."""
    found = files_under(prefix)
    if found != INSTALLED:
        raise Failure("installed %s, expected %s" % (found, INSTALLED))
    for size in ICON_SIZES:
        got = png_size(os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/velokin.png" % (size, size)))
        if got != (size, size):
            raise Failure("the %d px icon is %dx%d" % ((size,) + got))
    validated = run(["desktop-file-validate", os.path.join(prefix, "share/applications/velokin.desktop")])
    if validated.stdout.strip():
        raise Failure("desktop-file-validate: %s" % validated.stdout)
    page = run(["man", "--warnings", "-l", os.path.join(prefix, "share/man/man6/velokin.6.gz")],
               env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
    if page.stderr.strip():
        raise Failure("man -l warned: %s" % page.stderr)
    for heading in ("NAME", "SYNOPSIS", "OPTIONS", "KEYS", "EXIT STATUS", "FILES", "--integer-scaling", "F12"):
        if heading not in page.stdout:
            raise Failure("the manual page has no %s" % heading)
    print("files, icons, menu entry and manual page in place")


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
    run(["cmake", "--install", build, "--prefix", prefix])
    check_prefix(prefix)
    check_runs_anywhere(os.path.join(prefix, "bin", "velokin"))


def check_package(build, scratch):
    run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", scratch], cwd=scratch)
    packages = [name for name in os.listdir(scratch) if name.endswith(".deb")]
    if len(packages) != 1 or not packages[0].startswith("velokin_"):
        raise Failure("cpack made %s" % packages)
    package = os.path.join(scratch, packages[0])
    listed = sorted(line.split()[-1][len("./usr/"):] for line in run(["dpkg-deb", "-c", package]).stdout.splitlines()
                    if not line.startswith("d"))
    if listed != INSTALLED:
        raise Failure("the package holds %s, expected %s" % (listed, INSTALLED))
    depends = run(["dpkg-deb", "-f", package, "Depends"]).stdout.strip()
    missing = [library for library in LIBRARIES if library not in depends]
    if missing:
        raise Failure("Depends: %s lacks %s" % (depends, missing))
    print("package %s, Depends: %s" % (packages[0], depends))
    lint = subprocess.run(["lintian", "--fail-on", "error,warning", package], capture_output=True, text=True,
                          timeout=TIMEOUT_S)
    if lint.returncode != 0:
        raise Failure("lintian: %s%s" % (lint.stdout, lint.stderr))
    print("lintian: no errors or warnings")
    root = install_into_fresh_root(package, scratch)
    check_prefix(os.path.join(root, "usr"))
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


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("tree", "package"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[2])
    for tool in ("cmake", "cpack", "dpkg-deb", "lintian", "desktop-file-validate", "man"):
        if shutil.which(tool) is None:
            print("FAILED: %s is missing (run scripts/setup.sh test)" % tool)
            return 1
    try:
        with tempfile.TemporaryDirectory() as scratch:
            (check_tree if sys.argv[1] == "tree" else check_package)(build, scratch)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print("FAILED: %s" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
