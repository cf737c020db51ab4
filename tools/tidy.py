#!/usr/bin/python3
"""Runs clang-tidy on source files, each with the options of the first build that compiles it."""

import argparse
import json
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor, as_completed
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PRESETS = ["native", "bench", "win64"]
GCC_ONLY_OPTIONS = ("-fexec-charset", "-fsanitize", "-fno-sanitize", "-Werror")


def mingw_options():
    """Clang does not find the C++ library of Debian's MinGW by itself."""
    headers = subprocess.check_output(
        ["x86_64-w64-mingw32-g++-posix", "-print-file-name=include/c++"], text=True).strip()
    return ["--target=x86_64-w64-mingw32", "-nostdinc++",
            "-isystem", headers, "-isystem", f"{headers}/x86_64-w64-mingw32"]


def tidy_commands():
    """The clang-tidy command and its folder for every file that some build compiles."""
    commands = {}
    for preset in PRESETS:
        target = mingw_options() if preset == "win64" else []
        for entry in json.loads((ROOT / "build" / preset / "compile_commands.json").read_text()):
            arguments = shlex.split(entry["command"])
            if "-o" in arguments and entry["file"].endswith(".cpp"):
                options = [a for a in arguments[1:arguments.index("-o")] if not a.startswith(GCC_ONLY_OPTIONS)]
                command = ["clang-tidy", "--quiet", entry["file"], "--", *options, *target]
                commands.setdefault(Path(entry["file"]).resolve(), (command, entry["directory"]))
    return commands


def check(command, folder):
    """Whether clang-tidy finds the file clean, and what it said if not."""
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True, errors="replace")
    return result.returncode == 0, result.stdout or result.stderr


class Count:
    """How many files are done: on a terminal on one line that rewrites itself, elsewhere a line for each tenth."""

    def __init__(self, total):
        self.total = total
        self.terminal = sys.stdout.isatty()
        self.tenth = 0
        self.shown = False

    def show(self, done):
        if self.terminal:
            print(f"\r\033[Kclang-tidy: {done} of {self.total} files...", end="", flush=True)
            self.shown = True
        elif done < self.total and done * 10 // self.total > self.tenth:
            self.tenth = done * 10 // self.total
            print(f"clang-tidy: {done} of {self.total} files...", flush=True)

    def say(self, text):
        """Prints text on lines of its own."""
        if self.shown:
            print("\r\033[K", end="")
            self.shown = False
        print(text, flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("files", nargs="+", type=Path)
    arguments = parser.parse_args()

    commands = tidy_commands()
    work = [commands[file.resolve()] for file in arguments.files if file.resolve() in commands]
    files = "1 file" if len(work) == 1 else f"{len(work)} files"
    print(f"clang-tidy: checking {files}, {arguments.jobs} at a time...", flush=True)
    count = Count(len(work))
    results = []
    with ThreadPoolExecutor(arguments.jobs) as pool:
        for done, future in enumerate(as_completed([pool.submit(check, *item) for item in work]), 1):
            clean, report = future.result()
            if not clean:
                count.say(report.rstrip("\n"))
            results.append(clean)
            count.show(done)
    count.say(f"clang-tidy: {sum(results)} of {len(results)} files are clean")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
