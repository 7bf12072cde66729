"""zelmar as a process: exit statuses, standard output and error, both encodings, the output
file (two writers, signals, targets that are not regular files), the settings file and the
language of the messages."""

import math
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

ZELMAR = None
ENGLISH = {"LANG": "C.UTF-8"}
JAPANESE = {"LANG": "ja_JP.UTF-8"}


def environment_for(env):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("LANG", "LC_ALL", "LC_MESSAGES")}
    environment.update(env)
    return environment


def run(args, env=ENGLISH, cwd=None, limit_file_size=None, user=None):
    """(exit status, stdout bytes, stderr text)"""
    environment = environment_for(env)

    def limit():
        if limit_file_size is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit_file_size, limit_file_size))

    done = subprocess.run([ZELMAR, *args], env=environment, cwd=cwd, capture_output=True,
                          timeout=120, preexec_fn=limit, user=user)
    return done.returncode, done.stdout, done.stderr.decode("utf-8")


# glibc's newlocale keeps its copy of LOCPATH to the end, which LeakSanitizer takes for a leak.
KEEP_LOCPATH = {"ASAN_OPTIONS": "detect_leaks=0"}

INTERRUPTIONS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def start(args, cwd):
    """A zelmar that runs on while the test watches it, with the default action for each
    interruption whatever the test runner ignores."""
    def defaults():
        for number in INTERRUPTIONS:
            signal.signal(number, signal.SIG_DFL)
    return subprocess.Popen([ZELMAR, *args], cwd=cwd, env=environment_for(ENGLISH),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=defaults)


def is_writing(pid, directory):
    """Whether the process holds a regular file of directory that has bytes in it: the unnamed
    file shows only there, as "<directory>/#<inode> (deleted)"."""
    fds = "/proc/%d/fd" % pid
    for name in os.listdir(fds):
        try:
            link = os.readlink(os.path.join(fds, name))
            status = os.stat(os.path.join(fds, name))
        except OSError:
            continue
        if link.startswith(directory + "/") and stat.S_ISREG(status.st_mode) and status.st_size:
            return True
    return False


def wait_until_writing(process, directory):
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and process.poll() is None:
        try:
            if is_writing(process.pid, directory):
                return True
        except OSError:  # the process ended in between
            pass
        time.sleep(0.002)
    return False


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


class Refusals(unittest.TestCase):
    # (arguments, exit status, what the first line of standard error says)
    CASES = [
        (["--bogus"], 2, "unknown option --bogus"),
        (["-c", "HalNum", "stray"], 2, "unexpected argument \"stray\""),
        (["-c"], 2, "--classes needs a value"),
        (["-c", "HalNums"], 2, "--classes: there is no class \"HalNums\"; the classes are "
         "fw-lower (全英小), fw-upper (全英大), fw-digit (全数), fw-symbol (全記), katakana (全カ), "
         "hiragana (全ひ), lower (半英小), upper (半英大), digit (半数), symbol (半記), "
         "halfkana (半カ), free (Free), or their settings keys"),
        (["-c", "HalNum", "-l", "100"], 2, "--length takes N or N-M, whole numbers from 1 to 99"),
        (["-c", "HalNum", "-n", "0"], 2, "--count takes a whole number from 1 to 2147483647"),
        (["-c", "HalNum", "-f", "HalNum=9"], 2, "--frequency HalNum takes a whole number from 1 to 5"),
        (["-c", "HalNum", "-m", "shuffle"], 2, "--method takes random, rearrange, not \"shuffle\""),
        (["-c", "HalNum", "--encoding", "latin1"], 2, "--encoding takes utf-8, cp932"),
        (["-c", "Free", "--free", "a" * 51], 2, "the free text of --free has 51 characters"),
        (["-c", "Free"], 2, "the chosen classes have no character to draw"),
        (["-c", "Free", "--free", ""], 2, "the chosen classes have no character to draw"),
        (["-c", "HalNum", "--form", "**", "-l", "3"], 2,
         "--length 3 differs from the length of the form pattern, 2"),
        (["-c", "HalNum", "--form", "**", "-m", "rearrange"], 2,
         "--form works with the random method only"),
        (["-c", "HalNum", "--chars", "HalNum=\u20ac", "-o", "x.txt"], 2,
         "--chars HalNum holds \"\u20ac\", which code page 932 cannot hold"),
        (["-c", "HalNum", "--chars", "HalNum=\u20ac", "--encoding", "cp932"], 2,
         "which code page 932 cannot hold"),
        (["-c", "HalNum,HalEngSma,HalEngBig", "-l", "2", "--every-class"], 2,
         "--every-class: the password is too short"),
        (["-c", "HalNum", "--every-class", "-m", "rearrange"], 2,
         "--every-class works with the random method only"),
        (["-c", "HalNum", "-m", "rearrange", "-l", "5"], 2,
         "--length works with the random method only"),
        (["-m", "rearrange", "-l", "16"], 2, "--length works with the random method only"),
        (["--version", "--bogus"], 2, "unknown option --bogus"),
        (["--bogus", "--help"], 2, "unknown option --bogus"),
        (["-c", "HalNum", "--entropy", "-n", "2"], 2, "--entropy cannot be used with --count"),
        (["-c", "HalNum", "--settings", "absent.ini"], 2,
         "cannot read the settings file \"absent.ini\""),
        (["--profile", "銀行"], 2, "--profile needs --settings FILE"),
        (["--list-profiles", "-c", "HalNum"], 2, "--list-profiles needs --settings FILE"),
        (["-c", "HalNum", "-n", "2", "--", "-o", "F"], 2, "unexpected argument \"-o\""),
        (["-c", "HalNum", "--every-class=off"], 2, "--every-class takes no value, not \"off\""),
        (["-c", "HalNum", "--entropy=false"], 2, "--entropy takes no value, not \"false\""),
        (["-c", "Free", "--free", "a\u200bb"], 2,
         "--free holds U+200B, a character that cannot be seen or typed"),
        (["-c", "HalNum", "--chars", "HalNum=1\u0085"], 2, "--chars HalNum holds U+0085"),
        (["-c", "HalNum", "--form", "**\u2029"], 2, "--form holds U+2029"),
        (["-c", "HalSig", "--chars", "HalSig=  "], 2, "--chars HalSig holds spaces only"),
        (["--rules", "minlenght: 8", "-o", "x.txt"], 2,
         "--rules: character 1: there is no property \"minlenght\""),
        (["--rules", "minlength: 17; maxlength: 16", "--entropy"], 2,
         "--rules: minlength 17 is above maxlength 16: no password meets the rule"),
        (["--rules", "minlength: 8", "-c", "digit"], 2,
         "--classes cannot be used with --rules: the rule decides the characters"),
        (["--rules", "required: upper; required: lower; required: digit", "-l", "2", "-o",
          "x.txt"], 2, "no password of 2 characters meets the rule"),
        (["-c", "HalNum", "-o", "no/such/folder/out.txt"], 1,
         "could not write \"no/such/folder/out.txt\": No such file or directory"),
    ]

    def test_each_refusal_has_its_status_and_message_and_prints_nothing(self):
        with tempfile.TemporaryDirectory() as work:
            for args, status, message in self.CASES:
                with self.subTest(args=args):
                    code, out, err = run(args, cwd=work)
                    self.assertEqual(code, status, err)
                    self.assertEqual(out, b"")
                    self.assertTrue(err.startswith("zelmar: "), err)
                    self.assertIn(message, err.splitlines()[0])
                    self.assertEqual(os.listdir(work), [])

    def test_messages_follow_the_locale(self):
        for env, text in [(JAPANESE, "の形で 1〜99 の整数を"), ({"LC_ALL": "C", "LANG": "ja_JP.UTF-8"},
                                                          "whole numbers from 1 to 99"),
                          ({"LC_MESSAGES": "ja_JP.UTF-8"}, "の形で 1〜99 の整数を")]:
            with self.subTest(env=env):
                code, out, err = run(["-l", "0"], env=env)
                self.assertEqual(code, 2)
                self.assertIn(text, err)
        code, out, _ = run(["--help"], env=JAPANESE)
        self.assertEqual(code, 0)
        self.assertTrue(out.decode("utf-8").startswith("使い方: zelmar [オプション]\n"))

    def test_messages_follow_the_locales_character_set(self):
        # Locales of the test's own, since a system seldom has these installed.
        if not shutil.which("localedef"):
            self.skipTest("no localedef")
        with tempfile.TemporaryDirectory() as locales:
            made = []
            for name, charmap, source in [("ja_JP.EUC-JP", "EUC-JP", "ja_JP"),
                                          ("ja_JP.SJIS", "SHIFT_JIS", "ja_JP"),
                                          ("en_US.ISO-8859-1", "ISO-8859-1", "en_US")]:
                done = subprocess.run(["localedef", "-f", charmap, "-i", source,
                                       os.path.join(locales, name)], capture_output=True)
                if os.path.isdir(os.path.join(locales, name)):
                    made.append((name, charmap))
            if len(made) < 3:
                self.skipTest("localedef could not make the locales: %s" % done.stderr)
            expected = "zelmar: --length には N または N-M の形で 1〜99 の整数を指定してください（指定された値:「0」）\n"
            for name, codec in [("ja_JP.EUC-JP", "euc_jp"), ("ja_JP.SJIS", "shift_jis")]:
                with self.subTest(locale=name):
                    env = {"LOCPATH": locales, "LANG": name, **KEEP_LOCPATH}
                    done = subprocess.run([ZELMAR, "-l", "0"], env=environment_for(env),
                                          capture_output=True)
                    self.assertEqual(done.returncode, 2)
                    self.assertEqual(done.stderr.decode(codec).splitlines(True)[0], expected)
                    done = subprocess.run([ZELMAR, "-c", "digit", "--entropy"],
                                          env=environment_for(env), capture_output=True)
                    self.assertEqual(done.stdout.decode(codec), "26.58 ビット（とても弱い）\n")
                    # --encoding names the help's encoding; passwords never follow the locale.
                    done = subprocess.run([ZELMAR, "--help", "--encoding", "utf-8"],
                                          env=environment_for(env), capture_output=True)
                    self.assertTrue(done.stdout.decode("utf-8").startswith("使い方: zelmar"))
                    done = subprocess.run([ZELMAR, "-c", "全ひ", "--chars", "全ひ=あ", "-l", "2"],
                                          env=environment_for(env), capture_output=True)
                    self.assertEqual(done.stdout, "ああ\n".encode("utf-8"))
            # A set without Japanese: English, with '?' for what it cannot hold.
            env = {"LOCPATH": locales, "LANG": "en_US.ISO-8859-1",
                   "LC_MESSAGES": "ja_JP.UTF-8", **KEEP_LOCPATH}
            done = subprocess.run([ZELMAR, "-c", "bad"], env=environment_for(env),
                                  capture_output=True)
            self.assertEqual(done.returncode, 2)
            self.assertIn(b"there is no class \"bad\"; the classes are fw-lower (???)",
                          done.stderr)

    def test_a_standard_output_that_cannot_be_written_fails(self):
        with open("/dev/full", "wb") as full:
            done = subprocess.run([ZELMAR, "-c", "HalNum", "-n", "3"], stdout=full,
                                  capture_output=False, stderr=subprocess.PIPE, env=ENGLISH)
        self.assertEqual(done.returncode, 1)
        self.assertIn("could not write to standard output", done.stderr.decode())


class Passwords(unittest.TestCase):
    def test_no_options_give_one_strong_password_that_classes_or_settings_replace(self):
        code, out, err = run([])
        self.assertEqual((code, err), (0, ""))
        self.assertRegex(out.decode("ascii"), r"^[0-9A-Za-z]{16}\n$")
        # Every class in each of them: the default turns --every-class on.
        code, out, err = run(["-n", "200"])
        self.assertEqual((code, err), (0, ""))
        for line in out.decode("ascii").split("\n")[:-1]:
            self.assertRegex(line, r"^(?=.*[0-9])(?=.*[a-z])(?=.*[A-Z])[0-9A-Za-z]{16}$")
        self.assertEqual(run(["--entropy"])[1], b"92.40 bits (strong)\n")
        self.assertNotEqual(run(["--no-every-class", "--entropy"])[1], b"92.40 bits (strong)\n")
        self.assertEqual(run(["-l", "20", "--entropy", "-c", "digit"])[1],
                         b"%.2f bits (weak)\n" % (20 * math.log2(10)))
        self.assertEqual(run(["-c", "digit", "--entropy"])[1], b"26.58 bits (very weak)\n")
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "Zelmarquintos.ini")
            write(path, b"[Setting]\r\nNumber1=5\r\n")
            code, out, err = run(["--settings", path])
            self.assertEqual((code, out), (2, b""))
            self.assertIn("no class chosen", err)

    def test_short_names_labels_and_keys_mix(self):
        code, out, err = run(["-c", "lower,DIGIT,fw-upper", "-l", "12", "-n", "50"])
        self.assertEqual((code, err), (0, ""))
        allowed = set("abcdefghijklmnopqrstuvwxyz0123456789ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ")
        for line in out.decode().split("\n")[:-1]:
            self.assertTrue(len(line) == 12 and set(line) <= allowed, line)
        code, out, _ = run(["-c", "katakana,hiragana,halfkana,symbol,upper,fw-lower,fw-digit,"
                            "fw-symbol,free", "-m", "rearrange", "--free", "x"])
        self.assertEqual(code, 0)
        self.assertEqual(len(out.decode().rstrip("\n")), 46 + 46 + 46 + 21 + 26 + 26 + 10 + 32 + 1)

    def test_one_per_line_from_the_chosen_classes(self):
        code, out, err = run(["-c", "HalNum,半英小", "-l", "5-12", "-n", "200"])
        self.assertEqual((code, err), (0, ""))
        lines = out.decode("ascii").split("\n")
        self.assertEqual(lines[-1], "")
        self.assertEqual(len(lines), 201)
        for line in lines[:-1]:
            self.assertTrue(5 <= len(line) <= 12, line)
            self.assertTrue(set(line) <= set("0123456789abcdefghijklmnopqrstuvwxyz"), line)
        self.assertGreater(len(set(lines)), 190)  # a fresh draw from the system each time

    def test_both_encodings(self):
        hiragana = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
        for encoding, decode in [([], "utf-8"), (["--encoding", "cp932"], "cp932"),
                                 (["--encoding", "utf-8"], "utf-8")]:
            with self.subTest(encoding=encoding):
                code, out, err = run(["-c", "全ひ", "-n", "3", *encoding])
                self.assertEqual((code, err), (0, ""))
                lines = out.decode(decode).split("\n")[:-1]
                self.assertEqual(len(lines), 3)
                self.assertTrue(all(len(l) == 8 and set(l) <= set(hiragana) for l in lines))

    def test_form_every_class_and_characters(self):
        code, out, _ = run(["-c", "HalNum", "--form", "ID-****-x", "-n", "20"])
        self.assertEqual(code, 0)
        for line in out.decode().split("\n")[:-1]:
            self.assertRegex(line, r"^ID-[0-9]{4}-x$")
        code, out, _ = run(["-c", "HalNum,HalEngBig", "-f", "HalEngBig=1", "-l", "2",
                            "--every-class", "-n", "50"])
        self.assertEqual(code, 0)
        for line in out.decode().split("\n")[:-1]:
            self.assertRegex(line, r"^([0-9][A-Z]|[A-Z][0-9])$")
        # The form's fixed characters hold their classes: only the digits need the wildcard.
        letters_and_digits = ["-c", "HalEngSma,HalNum", "--chars", "HalEngSma=ab",
                              "--chars", "HalNum=12", "--every-class"]
        code, out, err = run([*letters_and_digits, "--form", "a*", "-n", "20"])
        self.assertEqual((code, err), (0, ""))
        self.assertTrue(set(out.decode().split("\n")[:-1]) <= {"a1", "a2"}, out)
        self.assertEqual(run([*letters_and_digits, "--form", "ab1"])[:2], (0, b"ab1\n"))
        code, out, _ = run(["-c", "AllKana", "--chars", "全カ=アイ", "-m", "rearrange"])
        self.assertIn(out.decode(), ["アイ\n", "イア\n"])

    def test_entropy_is_one_line_with_two_decimals_and_the_band(self):
        for args, bits, band in [(["-c", "HalNum"], 8 * math.log2(10), "very weak"),
                                 (["-c", "HalNum", "-m", "rearrange"],
                                  math.log2(math.factorial(10)), "very weak"),
                                 (["-c", "HalNum", "--form", "a*b*"], 2 * math.log2(10),
                                  "very weak"),
                                 (["-c", "HalNum", "--form", "***"], 3 * math.log2(10), "very weak"),
                                 (["-c", "HalNum", "--form", "a"], 0, "dangerous"),
                                 (["-c", "lower,upper", "-l", "10"], 10 * (1 + math.log2(26)),
                                  "weak"),
                                 (["-c", "lower,upper", "-l", "14"], 14 * (1 + math.log2(26)),
                                  "strong"),
                                 (["-c", "lower,upper", "-l", "18"], 18 * (1 + math.log2(26)),
                                  "very strong")]:
            with self.subTest(args=args):
                code, out, err = run([*args, "--entropy"])
                self.assertEqual((code, err), (0, ""))
                self.assertEqual(out.decode(), "%.2f bits (%s)\n" % (bits, band))
        self.assertEqual(run(["-c", "HalNum", "--entropy"])[1], b"26.58 bits (very weak)\n")
        code, out, _ = run(["-c", "HalNum", "--entropy"], env=JAPANESE)
        self.assertEqual((code, out.decode()), (0, "26.58 ビット（とても弱い）\n"))
        code, out, _ = run(["--entropy", "--encoding", "cp932"], env=JAPANESE)
        self.assertEqual((code, out.decode("cp932")), (0, "92.40 ビット（強い）\n"))


LOWER = set("abcdefghijklmnopqrstuvwxyz")
UPPER = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
DIGITS = set("0123456789")


def longest_run(password, step):
    """The longest run of identical characters (step 0), or of a-z, A-Z or 0-9 each step above
    the one before."""
    best = run = 1 if password else 0
    for a, b in zip(password, password[1:]):
        same_class = any(a in c and b in c for c in (LOWER, UPPER, DIGITS)) or step == 0
        run = run + 1 if same_class and ord(b) - ord(a) == step else 1
        best = max(best, run)
    return best


class RuleCheck:
    """What a password of a rule must be, written out by hand for the rule."""

    def __init__(self, lengths, characters, clauses=(), consecutive=None, sequential=None):
        self.lengths, self.characters, self.clauses = lengths, set(characters), clauses
        self.consecutive, self.sequential = consecutive, sequential

    def fault(self, password):
        if len(password) not in self.lengths:
            return "length"
        if not set(password) <= self.characters:
            return "characters"
        if any(not set(password) & set(clause) for clause in self.clauses):
            return "a required set"
        if self.consecutive and longest_run(password, 0) > self.consecutive:
            return "max-consecutive"
        if self.sequential and max(longest_run(password, 1),
                                   longest_run(password, -1)) > self.sequential:
            return "max-sequential"
        return None


class Rules(unittest.TestCase):
    JAPANESE_RULE = ("minlength: 8; maxlength: 16; required: upper, lower; required: digit; "
                     "allowed: [-#+./:_]; max-consecutive: 2; max-sequential: 2")
    JAPANESE_CHECK = RuleCheck(range(8, 17), LOWER | UPPER | DIGITS | set("-#+./:_"),
                               [LOWER | UPPER, DIGITS], 2, 2)

    def passwords(self, args, env=ENGLISH):
        code, out, err = run(args, env=env)
        self.assertEqual((code, err), (0, ""))
        lines = out.decode("ascii").split("\n")
        self.assertEqual(lines[-1], "")
        return lines[:-1]

    def assert_all_meet(self, lines, check):
        for line in lines:
            self.assertIsNone(check.fault(line), line)

    def test_every_password_meets_the_rule(self):
        cases = [
            (["--rules", self.JAPANESE_RULE, "-l", "1-99"], self.JAPANESE_CHECK),
            (["--rules", "required: [!]; required: digit; allowed: lower; max-sequential: 1",
              "-l", "6"], RuleCheck([6], LOWER | DIGITS | {"!"}, ["!", DIGITS], None, 1)),
            (["--rules", "allowed: ascii-printable; max-consecutive: 1", "-l", "40"],
             RuleCheck([40], set(map(chr, range(0x21, 0x7f))), [], 1)),
        ]
        for args, check in cases:
            with self.subTest(rule=args[1]):
                lines = self.passwords([*args, "-n", "300"])
                self.assertEqual(len(lines), 300)
                self.assert_all_meet(lines, check)
                self.assertGreater(len(set(lines)), 290)
        # Two passwords in all: both come.
        lines = self.passwords(["--rules", "allowed: [ab]; max-consecutive: 1", "-l", "6",
                                "-n", "100"])
        self.assertEqual(set(lines), {"ababab", "bababa"})

    def test_the_length_is_kept_within_the_rule(self):
        # (the rule, -l if any, the lengths that come)
        cases = [("maxlength: 16", [], {16}), ("minlength: 24", [], {24}),
                 ("minlength: 8", [], {20}), ("maxlength: 12", ["-l", "30"], {12}),
                 ("minlength: 8; maxlength: 16", ["-l", "4-10"], {8, 9, 10}),
                 ("minlength: 8; maxlength: 16", ["-l", "12"], {12})]
        for rule, length, expected in cases:
            with self.subTest(rule=rule, length=length):
                lines = self.passwords(["--rules", rule, *length, "-n", "200"])
                self.assertEqual({len(line) for line in lines}, expected)

    def test_the_entropy_is_exact(self):
        # Against counts made by hand: 6 of the 8 words of three a and b hold no three alike;
        # 12^4 - 2^4 of four hold a digit; a length of 1 or 2 is one bit more than its mean.
        for args, bits, band in [
                (["allowed: [ab]; max-consecutive: 2", "-l", "3"], math.log2(6), "very weak"),
                (["minlength: 4; maxlength: 4; required: digit; allowed: [ab]"],
                 math.log2(12 ** 4 - 2 ** 4), "very weak"),
                (["allowed: [ab]", "-l", "1-2"], 1 + (1 + 2) / 2, "very weak"),
                (["allowed: [a]; maxlength: 1"], 0, "dangerous")]:
            with self.subTest(args=args):
                code, out, err = run(["--rules", *args, "--entropy"])
                self.assertEqual((code, err), (0, ""))
                self.assertEqual(out.decode(), "%.2f bits (%s)\n" % (bits, band))
        code, out, _ = run(["--rules", self.JAPANESE_RULE, "--entropy"], env=JAPANESE)
        self.assertEqual(code, 0)
        self.assertRegex(out.decode(), r"^[0-9]+\.[0-9]{2} ビット（(強い|とても強い)）\n$")

    def test_a_batch_file_under_a_rule(self):
        with tempfile.TemporaryDirectory() as work:
            code, out, err = run(["--rules", self.JAPANESE_RULE, "-n", "200", "-o", "out.txt"],
                                 cwd=work)
            self.assertEqual((code, out, err), (0, b"", ""))
            lines = read(os.path.join(work, "out.txt")).decode("ascii").split("\r\n")
            self.assertEqual(lines[-1], "")
            self.assertEqual(len(lines), 201)
            self.assert_all_meet(lines[:-1], self.JAPANESE_CHECK)
            self.assertEqual({len(line) for line in lines[:-1]}, {16})

    def test_a_refused_rule_names_its_place_in_the_users_language_and_makes_nothing(self):
        # A full-width semicolon, as an input method types it.
        rule = "minlength: 8\uff1b maxlength: 16"
        for env, expected in [
                (ENGLISH, "zelmar: --rules: character 13: \"\uff1b\" is the full-width form; "
                          "type the half-width \";\" (expected \";\" or the end of the rule)"),
                (JAPANESE, "zelmar: --rules: 13文字目の「\uff1b」は全角です。半角の「;」を入力して"
                           "ください（ここには「;」かルールの終わりが入ります）")]:
            with self.subTest(env=env), tempfile.TemporaryDirectory() as work:
                code, out, err = run(["--rules", rule, "-n", "3", "-o", "out.txt"], env=env,
                                     cwd=work)
                self.assertEqual((code, out), (2, b""))
                self.assertEqual(err.splitlines()[0], expected)
                self.assertEqual(os.listdir(work), [])
        code, out, err = run(["--rules", b"minlength: \xff"])
        self.assertEqual((code, out), (2, b""))
        self.assertIn("--rules is not UTF-8 text", err)

    def test_options_that_choose_characters_are_refused(self):
        for args, named in [(["-c", "digit"], "--classes"), (["-f", "HalNum=2"], "--frequency"),
                            (["--chars", "HalNum=1"], "--chars"), (["--free", "a"], "--free"),
                            (["--form", "**"], "--form"), (["--every-class"], "--every-class"),
                            (["-m", "rearrange"], "--method rearrange")]:
            with self.subTest(args=args):
                code, out, err = run(["--rules", "minlength: 8", *args])
                self.assertEqual((code, out), (2, b""))
                self.assertEqual(err.splitlines()[0], "zelmar: %s cannot be used with --rules: "
                                 "the rule decides the characters" % named)

    def test_characters_that_custom_sets_leave_out_are_a_warning(self):
        code, out, err = run(["--rules", "allowed: [ab\u00a7c\u00e4]", "-n", "5"])
        self.assertEqual(code, 0, err)
        self.assertEqual(err, "zelmar: warning: --rules: the custom sets hold characters that "
                              "are not ASCII printable, which are left out: \u00a7 \u00e4\n")
        lines = out.decode("ascii").split("\n")
        self.assertEqual(len(lines), 6)
        self.assertTrue(all(set(line) <= set("abc") for line in lines), lines)


class OutputFile(unittest.TestCase):
    def test_holds_the_batch_bytes_and_nothing_goes_to_standard_output(self):
        # One character per class makes the passwords known: the file is the window's batch of
        # them, code page 932 with CR LF.
        with tempfile.TemporaryDirectory() as work:
            code, out, err = run(["-c", "全カ,Free", "--chars", "全カ=ア", "--free", "ｱ",
                                  "-f", "Free=5", "--form", "*-*", "-n", "4", "-o", "out.txt"],
                                 cwd=work)
            self.assertEqual((code, out, err), (0, b"", ""))
            with open(os.path.join(work, "out.txt"), "rb") as f:
                data = f.read()
            lines = data.split(b"\r\n")
            self.assertEqual(lines[-1], b"")
            self.assertEqual(len(lines), 5)
            for line in lines[:-1]:
                self.assertIn(line, [a + b"-" + b for a in (b"\x83\x41", b"\xb1")
                                     for b in (b"\x83\x41", b"\xb1")])
            self.assertEqual(sorted(os.listdir(work)), ["out.txt"])

    def test_a_failed_write_leaves_the_old_file_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as work:
            target = os.path.join(work, "out.txt")
            with open(target, "wb") as f:
                f.write(b"old\r\n")
            code, out, err = run(["-c", "HalNum", "-l", "99", "-n", "100000", "-o", "out.txt"],
                                 cwd=work, limit_file_size=200000)
            self.assertEqual(code, 1)
            self.assertEqual(out, b"")
            self.assertIn("could not write \"out.txt\": File too large", err)
            with open(target, "rb") as f:
                self.assertEqual(f.read(), b"old\r\n")
            self.assertEqual(os.listdir(work), ["out.txt"])

    def test_only_a_regular_file_or_nothing_is_replaced(self):
        # (what is there, how the test makes it, the reason given)
        cases = [
            ("/dev/null", None, "it is a device, not a regular file"),
            ("/dev/full", None, "it is a device, not a regular file"),
            ("/dev/stdout", None, "it is a symbolic link, which zelmar does not replace; "
                                  "name the file it points to"),
            ("out.txt", lambda: os.mkfifo("out.txt"), "it is a FIFO (named pipe), not a regular file"),
            ("out.txt", lambda: (write("real.txt", b"real"), os.symlink("real.txt", "out.txt")),
             "it is a symbolic link, which zelmar does not replace; name the file it points to"),
            ("out.txt", lambda: os.mkdir("out.txt"), "it is a directory"),
            ("out.txt", lambda: (write("out.txt", b"old"), os.chmod("out.txt", 0o444)),
             "it is read-only"),
        ]
        for target, make, reason in cases:
            with self.subTest(target=target, reason=reason), tempfile.TemporaryDirectory() as work:
                if make:
                    previous = os.getcwd()
                    os.chdir(work)
                    try:
                        make()
                    finally:
                        os.chdir(previous)
                before = sorted(os.listdir(work))
                old = os.lstat(os.path.join(work, target))
                code, out, err = run(["-c", "HalNum", "-n", "3", "-o", target], cwd=work)
                self.assertEqual((code, out), (1, b""))
                self.assertEqual(err, "zelmar: could not write \"%s\": %s\n" % (target, reason))
                self.assertEqual(sorted(os.listdir(work)), before)
                now = os.lstat(os.path.join(work, target))
                self.assertEqual((now.st_mode, now.st_ino, now.st_rdev),
                                 (old.st_mode, old.st_ino, old.st_rdev))
        with tempfile.TemporaryDirectory() as work:
            os.mkdir(os.path.join(work, "out"))
            code, _, err = run(["-c", "HalNum", "-o", "out"], cwd=work, env=JAPANESE)
            self.assertEqual(code, 1)
            self.assertEqual(err, "zelmar: 「out」に書き込めませんでした（フォルダーです）\n")

    def test_names_of_the_longest_legal_length_work(self):
        for length in (252, 255):
            with self.subTest(length=length), tempfile.TemporaryDirectory() as work:
                name = "n" * (length - 4) + ".txt"
                code, out, err = run(["-c", "HalNum", "-n", "3", "-o", name], cwd=work)
                self.assertEqual((code, out, err), (0, b"", ""))
                self.assertEqual(os.listdir(work), [name])
                self.assertEqual(len(read(os.path.join(work, name))), 3 * 10)

    @unittest.skipUnless(os.geteuid() == 0, "needs root, to act as another user")
    def test_another_users_files_in_a_shared_folder(self):
        # A stale temporary file of the old fixed name that this user cannot remove blocks
        # nothing; a file of another user that this one may not write is refused as read-only.
        nobody = 65534
        with tempfile.TemporaryDirectory() as work:
            os.chmod(work, 0o1777)
            write(os.path.join(work, "out.txt.tmp"), b"stale")
            os.chmod(os.path.join(work, "out.txt.tmp"), 0o600)
            code, out, err = run(["-c", "HalNum", "-n", "3", "-o", "out.txt"], cwd=work,
                                 user=nobody)
            self.assertEqual((code, out, err), (0, b"", ""))
            self.assertEqual(os.stat(os.path.join(work, "out.txt")).st_uid, nobody)
            self.assertEqual(read(os.path.join(work, "out.txt.tmp")), b"stale")

            write(os.path.join(work, "root.txt"), b"root's")
            os.chmod(os.path.join(work, "root.txt"), 0o644)
            code, out, err = run(["-c", "HalNum", "-o", "root.txt"], cwd=work, user=nobody)
            self.assertEqual((code, out), (1, b""))
            self.assertEqual(err, "zelmar: could not write \"root.txt\": it is read-only\n")
            self.assertEqual(read(os.path.join(work, "root.txt")), b"root's")
            self.assertEqual(sorted(os.listdir(work)), ["out.txt", "out.txt.tmp", "root.txt"])


class Writers(unittest.TestCase):
    def test_two_writers_of_one_target_each_write_a_whole_batch(self):
        # Digits from one, letters from the other: the file shows whose batch it holds. Both
        # exit 0, since each moved its whole batch into place; the later move is what stays.
        count = 3000000
        writers = {b"0123456789": ["-c", "HalNum", "-l", "10"],
                   b"abcdefghijklmnopqrstuvwxyz": ["-c", "HalEngSma", "-l", "12"]}
        with tempfile.TemporaryDirectory() as work:
            work = os.path.realpath(work)
            write(os.path.join(work, "out.txt"), b"old\r\n")
            processes = []
            try:
                for args in writers.values():
                    processes.append(start([*args, "-n", str(count), "-o", "out.txt"], work))
                    self.assertTrue(wait_until_writing(processes[-1], work))
                # Both were writing at once.
                self.assertIsNone(processes[0].poll())
                results = [(p.wait(timeout=120), p.stdout.read(), p.stderr.read())
                           for p in processes]
            finally:
                for p in processes:
                    if p.poll() is None:
                        p.kill()
                    p.wait()
                    p.stdout.close()
                    p.stderr.close()
            self.assertEqual(results, [(0, b"", b"")] * 2)
            self.assertEqual(os.listdir(work), ["out.txt"])
            data = read(os.path.join(work, "out.txt"))
            self.assertEqual(data.count(b"\r\n"), count)
            winner = [c for c in writers if data[0] in c]
            self.assertEqual(len(winner), 1)
            self.assertLessEqual(set(data), set(winner[0] + b"\r\n"))
            self.assertEqual(len(data), count * (12 if winner[0] == b"0123456789" else 14))


class Interruptions(unittest.TestCase):
    def test_a_signal_leaves_the_old_file_and_nothing_else(self):
        # SIGKILL too: the unnamed file goes with the process.
        for number in (*INTERRUPTIONS, signal.SIGKILL):
            with self.subTest(signal=number.name), tempfile.TemporaryDirectory() as work:
                work = os.path.realpath(work)
                write(os.path.join(work, "out.txt"), b"old\r\n")
                process = start(["-c", "HalNum", "-l", "16", "-n", "2147483647", "-o", "out.txt"],
                                work)
                try:
                    self.assertTrue(wait_until_writing(process, work))
                    process.send_signal(number)
                    self.assertEqual(process.wait(timeout=60), -number)
                finally:
                    if process.poll() is None:
                        process.kill()
                    process.wait()
                    process.stdout.close()
                    process.stderr.close()
                self.assertEqual(os.listdir(work), ["out.txt"])
                self.assertEqual(read(os.path.join(work, "out.txt")), b"old\r\n")


class Settings(unittest.TestCase):
    # As the window's store writes it: CR LF, keys in the order of their first writes, a value
    # with blanks around it in quotes.
    FILE = (b"[Setting]\r\nNumber1=4\r\nNumber2=150\r\nMethod=1\r\nAllEngSma=0\r\n"
            b"AllEngBig=0\r\nAllNum=0\r\nAllSig=0\r\nAllKana=0\r\nAllHira=0\r\nHalEngSma=0\r\n"
            b"HalEngBig=0\r\nHalNum=1\r\nHalSig=0\r\nHalKana=0\r\nFree=1\r\n"
            b"[Character]\r\nFree=\" \x82\xa0 \"\r\nHalNum=12\r\n[Frequency]\r\nFree=1\r\n")

    def test_the_file_chooses_and_the_command_line_overrides(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "Zelmarquintos.ini")
            with open(path, "wb") as f:
                f.write(self.FILE)
            code, out, err = run(["--settings", path, "-n", "100"])
            self.assertEqual((code, err), (0, ""))
            for line in out.decode().split("\n")[:-1]:
                # 4 to 99 (the window's spin control holds 150 at 99) of "12", " " and "あ"
                self.assertTrue(4 <= len(line) <= 99, line)
                self.assertTrue(set(line) <= set("12 あ"), line)
            code, out, _ = run(["--settings", path, "-c", "HalNum", "-l", "3", "-n", "5"])
            self.assertEqual(code, 0)
            for line in out.decode().split("\n")[:-1]:
                self.assertRegex(line, r"^[12]{3}$")
            code, out, _ = run(["--settings", path, "--entropy"])
            self.assertEqual(code, 0)
            self.assertRegex(out.decode(), r"^[0-9]+\.[0-9]{2} bits \([a-z ]+\)\n$")

    def test_the_stored_every_class_holds_unless_the_command_line_says_otherwise(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "Zelmarquintos.ini")
            for stored in (0, 1):
                write(path, b"[Setting]\r\nNumber1=2\r\nNumber2=2\r\nHalEngSma=1\r\nHalNum=1\r\n"
                      b"EveryClass=%d\r\n" % stored)
                for args, on in [([], stored), (["--every-class"], 1), (["--no-every-class"], 0)]:
                    with self.subTest(stored=stored, args=args):
                        code, out, err = run(["--settings", path, "-n", "200", *args])
                        self.assertEqual((code, err), (0, ""))
                        lines = out.decode("ascii").split("\n")[:-1]
                        # Both classes in 200 passwords of 2 by chance: (520/1296)^200.
                        both = [line for line in lines if not line.isdigit() and not line.isalpha()]
                        self.assertEqual(len(both) == len(lines), bool(on), lines[:10])
            # Three classes in two places: refused when on, whichever says so.
            for args, code in [([], 2), (["--no-every-class"], 0), (["-m", "rearrange"], 0),
                               (["--every-class", "-m", "rearrange"], 2)]:
                with self.subTest(args=args):
                    self.assertEqual(run(["--settings", path, "-c", "HalEngSma,HalEngBig,HalNum",
                                          *args])[0], code)

    def test_a_text_with_a_control_character_is_refused_for_its_default(self):
        # ESC, BEL and DEL would reach a terminal or the batch file: each such key is named on
        # standard error and its default stands in; the run goes on.
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "Zelmarquintos.ini")
            with open(path, "wb") as f:
                f.write(b"[Setting]\r\nHalNum=1\r\nFree=1\r\n[Character]\r\n"
                        b"HalNum=1\x1b[2J\r\nFree=a\x07\x7f\r\n")
            code, out, err = run(["--settings", path, "-l", "30", "-n", "20"])
            self.assertEqual(code, 0, err)
            self.assertEqual(err.splitlines(), [
                "zelmar: warning: [Character] %s of \"%s\" holds a character that cannot be "
                "seen or typed; its default is used" % (key, path) for key in ("HalNum", "Free")])
            for line in out.decode("ascii").split("\n")[:-1]:
                self.assertRegex(line, r"^[0-9]{30}$")  # the default digits; no free text

    def test_a_stored_rule_that_is_on_decides_unless_refused(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "Zelmarquintos.ini")
            rule_file = b"[Setting]\r\nHalNum=1\r\nRule=%d\r\n[Character]\r\nRule=%s\r\n"
            write(path, rule_file % (1, b"minlenght: 8"))
            code, out, err = run(["--settings", path])
            self.assertEqual((code, out), (2, b""))
            self.assertEqual(err.splitlines()[0], "zelmar: %s: [Character] Rule: character 1: "
                             "there is no property \"minlenght\"; expected a property name "
                             "(minlength, maxlength, required, allowed, max-consecutive, "
                             "max-sequential)" % path)
            # Only ASCII in the file: a set's other characters were put there by other hands.
            write(path, rule_file % (1, b"allowed: [ab\x82\xa0]"))
            code, out, err = run(["--settings", path], env=JAPANESE)
            self.assertEqual((code, out), (2, b""))
            self.assertIn("%s: [Character] Rule: 13文字目の「あ」（U+3042）は" % path, err)
            # Off, the text plays no part; a rule given replaces it.
            write(path, rule_file % (0, b"minlenght: 8"))
            code, out, err = run(["--settings", path, "-l", "5"])
            self.assertEqual((code, err), (0, ""))
            self.assertRegex(out.decode("ascii"), r"^[0-9]{5}\n$")
            write(path, rule_file % (1, b"minlenght: 8"))
            self.assertEqual(run(["--settings", path, "--rules", "minlength: 8"])[0], 0)
            # What would choose the characters is refused while the stored rule decides them.
            write(path, rule_file % (1, b"minlength: 8"))
            code, out, err = run(["--settings", path, "-c", "digit"])
            self.assertEqual((code, out), (2, b""))
            self.assertEqual(err.splitlines()[0], "zelmar: --classes cannot be used with the "
                             "rule that \"%s\" turns on ([Setting] Rule=1): the rule decides the "
                             "characters" % path)
            self.assertEqual(run(["--settings", path, "--no-every-class", "-m", "random"])[0], 0)

    def test_a_stored_rule_makes_the_passwords_with_the_files_lengths(self):
        # The stored classes, method and every-class switch play no part; -l and --rules
        # override as for any choice.
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "Zelmarquintos.ini")
            write(path, b"[Setting]\r\nNumber1=4\r\nNumber2=30\r\nMethod=0\r\nEveryClass=1\r\n"
                  b"HalNum=1\r\nRule=1\r\n[Character]\r\n"
                  b"Rule=minlength: 8; maxlength: 12; allowed: [xy]; required: [z]\r\n")
            code, out, err = run(["--settings", path, "-n", "300"])
            self.assertEqual((code, err), (0, ""))
            lines = out.decode("ascii").split("\n")[:-1]
            self.assertEqual({len(line) for line in lines}, set(range(8, 13)))
            for line in lines:
                self.assertRegex(line, r"^[xyz]*z[xyz]*$")
            code, out, _ = run(["--settings", path, "-l", "9", "-n", "20"])
            self.assertEqual({len(line) for line in out.decode("ascii").split("\n")[:-1]}, {9})
            code, out, _ = run(["--settings", path, "--rules", "allowed: digit", "-n", "20"])
            self.assertEqual(code, 0)
            for line in out.decode("ascii").split("\n")[:-1]:
                self.assertRegex(line, r"^[0-9]{4,30}$")

    def test_a_file_over_a_mebibyte_is_refused(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "Zelmarquintos.ini")
            with open(path, "wb") as f:
                f.write(b"[Setting]\r\nHalNum=1\r\n;" + b"x" * (1 << 20))
            code, out, err = run(["--settings", path], cwd=work)
            self.assertEqual((code, out), (2, b""))
            self.assertIn("the settings file \"%s\" is larger than 1048576 bytes" % path, err)



class Profiles(unittest.TestCase):
    # The current choices, then profiles as the window writes them, a section that names no
    # profile and one of another program's.
    FILE = ("[Setting]\r\nNumber1=4\r\nNumber2=4\r\nHalNum=1\r\n"
            "[Setting:銀行]\r\nNumber1=150\r\nNumber2=150\r\nHalEngSma=1\r\nHalNum=0\r\n"
            "[Character:銀行]\r\nHalEngSma=xy\r\n[Frequency:銀行]\r\nHalEngSma=5\r\n"
            "[Setting:a=b]\r\nHalSig=1\r\n[Other]\r\nKey=1\r\n"
            "[Setting:ｓｈｏｐ]\r\nNumber1=6\r\nNumber2=6\r\nHalNum=1\r\n").encode("cp932")

    def test_a_profile_replaces_the_current_choices_and_options_override_it(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "Zelmarquintos.ini")
            write(path, self.FILE)
            for args, pattern in [([], r"^[xy]{99}$"), (["-l", "5"], r"^[xy]{5}$"),
                                  (["-c", "HalNum"], r"^[0-9]{99}$")]:
                with self.subTest(args=args):
                    code, out, err = run(["--settings", path, "--profile", "銀行", "-n", "20",
                                          *args])
                    self.assertEqual((code, err), (0, ""))
                    lines = out.decode("ascii").split("\n")[:-1]
                    self.assertEqual(len(lines), 20)
                    for line in lines:
                        self.assertRegex(line, pattern)
            # Names match whatever their case; without --profile the current choices hold.
            code, out, _ = run(["--settings", path, "--profile", "ＳＨＯＰ"])
            self.assertRegex(out.decode("ascii"), r"^[0-9]{6}\n$")
            # Messages about the profile's keys name its sections.
            write(path, ("[Setting:銀行]\r\nHalNum=1\r\nRule=1\r\n[Character:銀行]\r\n"
                         "HalNum=1\x1b\r\nRule=minlength: 8\r\n").encode("cp932"))
            code, out, err = run(["--settings", path, "--profile", "銀行"])
            self.assertEqual((code, err.splitlines()), (0, [
                "zelmar: warning: [Character:銀行] HalNum of \"%s\" holds a character that "
                "cannot be seen or typed; its default is used" % path]))
            code, out, err = run(["--settings", path, "--profile", "銀行", "-c", "digit"])
            self.assertEqual((code, err.splitlines()[0]), (2, "zelmar: --classes cannot be used "
                             "with the rule that \"%s\" turns on ([Setting:銀行] Rule=1): the rule "
                             "decides the characters" % path))
            write(path, self.FILE)
            code, out, _ = run(["--settings", path])
            self.assertRegex(out.decode("ascii"), r"^[0-9]{4}\n$")
            # The same keys as the current choices give the same configuration.
            as_current = os.path.join(work, "current.ini")
            write(as_current, b"[Setting]\r\nNumber1=150\r\nNumber2=150\r\nHalEngSma=1\r\n"
                  b"[Character]\r\nHalEngSma=xy\r\n[Frequency]\r\nHalEngSma=5\r\n")
            self.assertEqual(run(["--settings", path, "--profile", "銀行", "--entropy"]),
                             run(["--settings", as_current, "--entropy"]))

    def test_an_unknown_name_is_refused_with_the_names_there_are(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "Zelmarquintos.ini")
            write(path, self.FILE)
            for name in ("店", "a=b", "Other", ""):
                with self.subTest(name=name):
                    code, out, err = run(["--settings", path, "--profile", name])
                    self.assertEqual((code, out), (2, b""))
                    self.assertEqual(err.splitlines()[0], "zelmar: the settings file \"%s\" has "
                                     "no profile \"%s\"; its profiles: 銀行, ｓｈｏｐ" % (path, name))
            code, out, err = run(["--settings", path, "--profile", "店"], env=JAPANESE)
            self.assertEqual(err.splitlines()[0], "zelmar: 設定ファイル「%s」にプロファイル「店」は"
                             "ありません（プロファイル: 銀行, ｓｈｏｐ）" % path)
            write(path, b"[Setting]\r\nHalNum=1\r\n")
            code, out, err = run(["--settings", path, "--profile", "店"])
            self.assertEqual((code, out), (2, b""))
            self.assertIn("has no profile \"店\"; it has no profiles", err)

    def test_the_names_are_listed_one_a_line_in_the_order_they_were_made(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "Zelmarquintos.ini")
            write(path, self.FILE)
            self.assertEqual(run(["--settings", path, "--list-profiles"]),
                             (0, "銀行\nｓｈｏｐ\n".encode(), ""))
            self.assertEqual(run(["--settings", path, "--list-profiles", "--encoding", "cp932"]),
                             (0, "銀行\nｓｈｏｐ\n".encode("cp932"), ""))
            write(path, b"[Setting]\r\nHalNum=1\r\n")
            self.assertEqual(run(["--settings", path, "--list-profiles"]), (0, b"", ""))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: %s path/to/zelmar" % sys.argv[0])
    ZELMAR = os.path.abspath(sys.argv.pop(1))
    unittest.main()
