"""The manual pages as man shows them: the English page ASCII and without a warning under the C
locale, the Japanese page without a warning in a Japanese locale, groff's checks on both, and
every option of --help in each."""

import os
import re
import shutil
import subprocess
import sys
import unittest

ZELMAR = None
SOURCES = None


def page(name):
    return os.path.join(SOURCES, name)


def rendered(path, lang):
    environment = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    environment.update({"LANG": lang, "MANWIDTH": "80", "MAN_KEEP_FORMATTING": ""})
    done = subprocess.run(["man", "-l", path], env=environment, capture_output=True, timeout=60)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


class ManualPages(unittest.TestCase):
    def test_the_english_page_is_ascii_and_renders_without_warnings_under_c(self):
        with open(page("zelmar.1"), "rb") as f:
            self.assertTrue(f.read().isascii())
        code, out, err = rendered(page("zelmar.1"), "C")
        self.assertEqual((code, err), (0, ""))
        self.assertIn(b"zelmar -c digit --form '****-****'", out)

    def test_the_japanese_page_renders_without_warnings_in_a_japanese_locale(self):
        code, out, err = rendered(page("zelmar.ja.1"), "ja_JP.UTF-8")
        self.assertEqual((code, err), (0, ""))
        text = out.decode("utf-8")
        self.assertIn("半英小", text)
        self.assertIn("zelmar -c 半数 --form '****-****'", text)

    def test_groff_finds_nothing_to_warn_of(self):
        for name, options in [("zelmar.1", []), ("zelmar.ja.1", ["-k", "-Tutf8"])]:
            with self.subTest(page=name):
                done = subprocess.run(["groff", "-ww", "-z", "-man", *options, page(name)],
                                      capture_output=True, timeout=60)
                self.assertEqual((done.returncode, done.stderr), (0, b""))

    def test_each_page_names_every_option_of_the_help(self):
        help_text = subprocess.run([ZELMAR, "--help"], capture_output=True,
                                   env={"LANG": "C"}).stdout.decode()
        options = set(re.findall(r"--[a-z][a-z-]*[a-z]", help_text))
        self.assertIn("--every-class", options)
        for name in ("zelmar.1", "zelmar.ja.1"):
            with open(page(name), encoding="utf-8") as f:
                source = f.read().replace("\\-", "-")
            for option in options:
                with self.subTest(page=name, option=option):
                    self.assertTrue(option in source, option)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: %s path/to/zelmar path/to/cli" % sys.argv[0])
    if not shutil.which("man") or not shutil.which("groff"):
        print("man or groff is missing")
        sys.exit(77)
    SOURCES = os.path.abspath(sys.argv.pop(2))
    ZELMAR = os.path.abspath(sys.argv.pop(1))
    unittest.main()
