"""The user's guide (docs/readme.txt) against the program: its form (UTF-8 with BOM, CR LF, lines
that fit 80 columns of a Japanese editor, one wave dash), its version, and its command-line
section against zelmar itself: the options and class names that --help lists, and every example,
which must run, with the strengths it quotes; and its list of messages against the window's
texts."""

import os
import re
import shlex
import subprocess
import sys
import tempfile
import unicodedata
import unittest

ZELMAR = None
SOURCES = None  # the project's source tree
GUIDE = None
ENGLISH = {"LANG": "C.UTF-8"}
JAPANESE = {"LANG": "ja_JP.UTF-8"}


# Where the window's texts and the names that they are built from are written.
TEXT_SOURCES = ("ui", "window_texts", "engine/character_classes.h", "settings/settings_schema.h")


def run(args, env=ENGLISH, cwd=None):
    """(exit status, stdout text, stderr text)"""
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("LANG", "LC_ALL", "LC_MESSAGES")}
    environment.update(env)
    done = subprocess.run([ZELMAR, *args], env=environment, cwd=cwd, capture_output=True,
                          timeout=60)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def guide_bytes():
    with open(GUIDE, "rb") as f:
        return f.read()


def guide_lines():
    return guide_bytes()[3:].decode("utf-8").split("\r\n")


def section(heading):
    """The lines of 【heading】 up to the next heading."""
    lines = guide_lines()
    start = lines.index(f"【{heading}】")
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("【")),
               len(lines))
    return lines[start + 1:end]


def columns(line):
    """Display columns in a Japanese editor: wide, full-width and ambiguous characters take two."""
    return sum(2 if unicodedata.east_asian_width(c) in "WFA" else 1 for c in line)


def help_options():
    """The option names in the first column of zelmar --help."""
    status, out, _ = run(["--help"])
    assert status == 0
    names = set()
    for line in out.splitlines():
        if line.lstrip().startswith("-"):
            syntax = re.split(r"\s{2,}", line.strip())[0]
            names.update(re.findall(r"(?<![\w-])--?[a-zA-Z][\w-]*", syntax))
    return names


CLASS_ROW = re.compile(r"^\s+([a-z][a-z-]*)\s+(\S+)\s+([A-Z][A-Za-z]+)\s*$")


def class_rows(lines):
    return {m.groups() for m in map(CLASS_ROW.match, lines) if m}


def examples():
    """(command line, explanation) for each example of the command-line section: a command
    indented by four columns, its explanation by eight."""
    lines = section("コマンドライン版")
    found = []
    for i, line in enumerate(lines):
        m = re.match(r"^    (?:\.\\)?zelmar(?: (.*))?$", line)
        if not m:
            continue
        explanation = []
        for following in lines[i + 1:]:
            if not following.startswith(" " * 8):
                break
            explanation.append(following.strip())
        # Wrapped Japanese text has no spaces at its breaks: compared without any.
        found.append((shlex.split(m.group(1) or ""), "".join("".join(explanation).split())))
    return found


def source_literals():
    """Every string literal of the window's sources, without blanks and line breaks."""
    files = []
    for place in TEXT_SOURCES:
        path = os.path.join(SOURCES, place)
        if os.path.isdir(path):
            files += [os.path.join(path, name) for name in sorted(os.listdir(path))
                      if name.endswith((".cpp", ".h"))]
        else:
            files.append(path)
    literals = set()
    for name in files:
        with open(name, encoding="utf-8") as f:
            code = re.sub(r"//[^\n]*", "", f.read())  # what comments quote is not shown
            for text in re.findall(r'(?:u|L|u8)?"((?:[^"\\\n]|\\.)*)"', code):
                text = "".join(text.replace("\\n", "").split())
                if text:
                    literals.add(text)
    return literals


def listed_messages():
    """The messages of 【メッセージ一覧】: a line that begins with ■ and the lines indented by
    four columns under it (a message of two lines, or one that goes on), without blanks."""
    messages = []
    for line in section("メッセージ一覧"):
        if line.startswith("  ■ "):
            messages.append(line[4:])
        elif messages and re.match(r"^    \S", line):
            messages[-1] += line.strip()
    return ["".join(m.split()) for m in messages]


def made_of(text, literals):
    """Whether text is a run of the literals and decimal numbers, as the window builds its
    messages from a name, a number and the words around them."""
    reachable = [True] + [False] * len(text)
    for start in range(len(text)):
        if not reachable[start]:
            continue
        number = re.match(r"\d+", text[start:])
        if number:
            reachable[start + number.end()] = True
        for literal in literals:
            if text.startswith(literal, start):
                reachable[start + len(literal)] = True
    return reachable[-1]


class GuideForm(unittest.TestCase):
    def test_utf8_with_bom_and_crlf_line_ends(self):
        data = guide_bytes()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"), "no BOM")
        data.decode("utf-8")
        self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), "a line end without CR")
        self.assertEqual(data.count(b"\r"), data.count(b"\r\n"), "a CR without LF")
        self.assertTrue(data.endswith(b"\r\n"))

    def test_lines_fit_80_columns(self):
        wide = [(n, columns(line)) for n, line in enumerate(guide_lines(), 1)
                if columns(line) > 80]
        self.assertEqual(wide, [])

    def test_one_wave_dash(self):
        # U+FF5E, the one that Shift_JIS holds: copied into a field of the window, U+301C would
        # be refused as a character that the settings file cannot hold.
        text = "\n".join(guide_lines())
        self.assertFalse("\u301c" in text, "U+301C WAVE DASH")
        self.assertTrue("\uff5e" in text)

    def test_words_of_the_window_not_of_programmers(self):
        text = "\n".join(guide_lines())
        # The buttons read ｷｬﾝｾﾙ; running text spells it in full-width katakana.
        for word in ("ｷｬﾝｾﾙ", "BCryptGenRandom", "ANSI", "CR LF", "フリーの欄", "Free の欄"):
            self.assertFalse(word in text, word)


class GuideAgainstProgram(unittest.TestCase):
    def test_version_is_the_programs(self):
        _, out, _ = run(["--version"])
        version = out.split()[-1]
        header = "\n".join(guide_lines()[:6])
        self.assertIn(f"バージョン {version}", header)
        history = [line.split()[0] for line in section("バージョンと履歴") if line.strip()]
        self.assertEqual(history[0], version, "the newest entry comes first")

    def test_option_list_is_the_helps(self):
        text = "\n".join(section("コマンドライン版"))
        in_guide = set(re.findall(r"(?<![\w\-.])(--[a-z][a-z-]*[a-z]|-[a-zA-Z])(?![\w-])",
                                  text))
        self.assertEqual(in_guide, help_options())

    def test_class_names_are_the_helps(self):
        _, out, _ = run(["--help"])
        in_help = class_rows(out.splitlines())
        self.assertEqual(len(in_help), 12)
        self.assertEqual(class_rows(section("コマンドライン版")), in_help)

    def test_listed_messages_are_the_windows(self):
        literals = source_literals()
        messages = listed_messages()
        self.assertGreaterEqual(len(messages), 20)
        for message in messages:
            with self.subTest(message=message):
                caption = re.fullmatch(r"(.*)（(.+)）", message)
                if caption and caption.group(2) in literals:
                    message = caption.group(1)
                self.assertTrue(made_of(message, literals))

    def test_every_example_runs_and_quotes_its_strength(self):
        found = examples()
        self.assertGreaterEqual(len(found), 5)
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "Zelmarquintos.ini"), "wb") as f:
                f.write(b"[Setting]\r\nHalNum=1\r\nHalEngSma=1\r\n")
            for args, explanation in found:
                with self.subTest(example=" ".join(args)):
                    status, _, err = run(args, JAPANESE, cwd=work)
                    self.assertEqual(status, 0, err)
                    # A strength that the explanation quotes is the one zelmar prints.
                    quoted = re.search(r"\d+\.\d\dビット", explanation)
                    if quoted:
                        strength_args = args if "--entropy" in args else [*args, "--entropy"]
                        _, out, _ = run(strength_args, JAPANESE, cwd=work)
                        self.assertIn("".join(out.split()), explanation)


if __name__ == "__main__":
    ZELMAR, SOURCES = sys.argv[1], sys.argv[2]
    GUIDE = os.path.join(SOURCES, "docs", "readme.txt")
    unittest.main(argv=sys.argv[:1])
