"""What zelmar leaves in its memory: each run stops under gdb at its exit_group system call, after
every destructor and every free, a core of that moment is taken, and every password that the run
printed or wrote is looked for in it, as bytes and as UTF-16.

    test_core_dump.py <zelmar> [case ...]   (cases: stdout, rearrange, file; all by default)
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

ZELMAR = None
CASES = None
# Letters and digits: the same bytes in UTF-8 and code page 932, and no password is ever found
# in a core by chance.
CLASSES = ["-c", "HalEngSma,HalEngBig,HalNum"]


def core_at_exit(args, directory, stdout_name):
    """The core's bytes, with zelmar's standard output in directory/stdout_name."""
    core = os.path.join(directory, "core")
    command = "run " + " ".join(shlex.quote(a) for a in args) + " > " + shlex.quote(stdout_name)
    done = subprocess.run(
        ["gdb", "-nx", "-batch", "-ex", "catch syscall exit_group", "-ex", command,
         "-ex", "gcore " + core, "-ex", "kill", ZELMAR],
        cwd=directory, env={**os.environ, "LANG": "C.UTF-8"}, capture_output=True, text=True,
        timeout=300)
    if not os.path.exists(core):
        raise AssertionError("gdb took no core:\n" + done.stdout + done.stderr)
    with open(core, "rb") as f:
        return f.read()


def left_in(core, passwords):
    """The passwords of which either half is in the core, in either encoding."""
    def found(text):
        return any(text.encode(encoding) in core for encoding in ("ascii", "utf-16-le"))
    return [p for p in passwords if found(p[: len(p) // 2]) or found(p[len(p) // 2:])]


class PasswordsLeftInMemory(unittest.TestCase):
    def expect_none_left(self, name, args, count, output_file=None):
        if name not in CASES:
            self.skipTest("not asked for")
        with tempfile.TemporaryDirectory() as directory:
            if output_file:
                args = [*args, "-o", output_file]
            core = core_at_exit([*CLASSES, "-n", str(count), *args], directory, "stdout.txt")
            with open(os.path.join(directory, output_file or "stdout.txt"), "rb") as f:
                passwords = f.read().decode("ascii").split()
        self.assertEqual(len(passwords), count)
        left = left_in(core, passwords)
        print("%s: %d of %d passwords left in memory" % (name, len(left), count), flush=True)
        self.assertEqual(len(left), 0, "for example " + (left[0] if left else ""))

    def test_standard_output(self):
        self.expect_none_left("stdout", ["-l", "40"], 1000)

    def test_rearranged_to_standard_output(self):
        self.expect_none_left("rearrange", ["-m", "rearrange"], 200)

    def test_output_file(self):
        self.expect_none_left("file", ["-l", "40"], 1000, output_file="passwords.txt")


def gdb_can_trace():
    done = subprocess.run(["gdb", "-nx", "-batch", "-ex", "run", "/bin/true"],
                          capture_output=True, text=True, timeout=60)
    return "Operation not permitted" not in done.stdout + done.stderr


if __name__ == "__main__":
    # Skipped (exit 77) where it cannot run, which ctest reports as such.
    if shutil.which("gdb") is None:
        print("gdb is not installed (scripts/setup-debian.sh installs it)")
        sys.exit(77)
    if not gdb_can_trace():
        print("this machine does not let gdb trace a process (ptrace)")
        sys.exit(77)
    ZELMAR = os.path.abspath(sys.argv[1])
    CASES = sys.argv[2:] or ["stdout", "rearrange", "file"]
    unittest.main(argv=sys.argv[:1], verbosity=2)
