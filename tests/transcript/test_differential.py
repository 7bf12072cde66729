"""engine-transcript against the independent reference model on many random documents.

The documents come from fixed seeds, so a failure reproduces; the report names the document and
the first event where tool and model part.
"""

import json
import random
import unittest

import reference_model as model
from transcript_harness import run_tool, tool_path

TOOL = None
DOCUMENTS = 300

# Characters the generated texts draw from: ASCII (the asterisk often), half-width katakana,
# full-width characters, characters of both the NEC selected and the IBM extension rows (written
# with their IBM codes), characters whose code page 932 mapping is one-way only (they must be
# written as '?'), characters with no code page 932 form, and one outside the BMP (two units).
ALPHABET = (
    "abcXYZ019 !~*****"
    "ｱｶﾝｦ"
    "あんアン漢字ａＺ０＊￥～"
    "\u2170\u7e8a\u9ed1"
    "\u301c\u2014\u2016\u2212\u00ac\u00a5\u203e"
    "é\u00a6\u0080\uf8f0"
    "😀"
)
LENGTH_TEXTS = ["8", "0", "-3", "150", "100", "99", "1", "  12", "\t+5", "007", "abc", "", "4x",
                "2147483648", "-99999999999", " - 3", "12", "4", "16", "3",
                # the field is read as at most 99 bytes
                " " * 98 + "5", " " * 99 + "7", "0" * 97 + "123", "あ" * 2]
FREQUENCIES = [0, 1, 2, 3, 4, 5, 5, 3, 7, 100, 4294967295, 4294967294, 2147483648]


def random_text(rng, longest, shortest=0):
    return "".join(rng.choice(ALPHABET) for _ in range(rng.randint(shortest, longest)))


def random_command(rng, path):
    """A request with each member present or left to its default, mixing ordinary values and the
    edges: long free texts around the limit, wrapping frequencies, unusual length texts."""
    keys = model.CLASS_KEYS
    command = {}
    if rng.random() < 0.9:
        command["checked"] = [k for k in keys if rng.random() < 0.3]
    if rng.random() < 0.4:
        # Now and then longer than loading leaves them (99 units, 49 bytes), and enough for a
        # rearrange pool beyond the 1000-unit password buffer.
        longest = 150 if rng.random() < 0.15 else 12
        command["classCharacters"] = {k: random_text(rng, longest)
                                      for k in rng.sample(keys[:11], rng.randint(1, 11))}
    if rng.random() < 0.6:
        limit = model.FREE_TEXT_LIMIT
        command["freeText"] = (random_text(rng, 8) if rng.random() < 0.6 else
                               "".join(rng.choice("aｱ*" if path == "byte" else "aあ*")
                                       for _ in range(rng.randint(limit - 2, limit + 2))))
    if rng.random() < 0.6:
        command["lengthTexts"] = [rng.choice(LENGTH_TEXTS), rng.choice(LENGTH_TEXTS)]
    if rng.random() < 0.5:
        command["method"] = rng.choice(["random", "rearrange"])
    if rng.random() < 0.3:
        command["formEnabled"] = rng.random() < 0.8
    if rng.random() < 0.4:
        # Sometimes beyond the 99-place length limit, now and then beyond the password buffer.
        length = rng.random()
        command["formPattern"] = (random_text(rng, 1100, 990) if length < 0.08 else
                                  random_text(rng, 150) if length < 0.2 else random_text(rng, 10))
    if rng.random() < 0.4:
        command["batchEnabled"] = rng.random() < 0.8
        if rng.random() < 0.9:
            command["batchCount"] = rng.choice([-2147483648, -1, 0, 1, 2, 3, 5, 12])
    if rng.random() < 0.5:
        command["frequencies"] = {k: rng.choice(FREQUENCIES)
                                  for k in rng.sample(keys, rng.randint(1, 6))}
    if rng.random() < 0.3:
        command["everyClass"] = rng.random() < 0.9
        # Keep the switch where the model's plain recurrence over the places counts quickly:
        # a refused command, one that draws by rejection, or one with few classes to hold.
        if command["everyClass"] and command.get("method") != "rearrange":
            refusal, acceptance, classes = model.every_class_outlook(command, path)
            if (refusal is None and acceptance < model.LEAST_REJECTION_ACCEPTANCE and
                    classes > 5):
                del command["everyClass"]
    return command


def random_document(rng):
    path = rng.choice(["wide", "wide", "byte"])
    document = {"seed": rng.choice([0, 1, 5489, 4294967295, rng.getrandbits(32)]),
                "commands": [random_command(rng, path) for _ in range(rng.randint(1, 5))]}
    if path == "byte" or rng.random() < 0.5:
        document["path"] = path
    return document


class Differential(unittest.TestCase):
    def test_model_keeps_the_published_values(self):
        # The model must be right before it can judge the tool.
        mt = model.MT19937()
        mt.seed(5489)
        draws = [mt.draw() for _ in range(10000)]
        self.assertEqual(draws[:4], [3499211612, 581869302, 3890346734, 3586334585])
        self.assertEqual(draws[9999], 4123659995)
        mt.seed(1)
        self.assertEqual(mt.draw(), 1791095845)

    def test_random_documents_match_the_model(self):
        for number in range(DOCUMENTS):
            rng = random.Random(number)
            document = random_document(rng)
            existing = b"old line\r\n" if rng.random() < 0.3 else None
            dump = rng.random() < 0.9
            with self.subTest(document=number):
                status, out, err = run_tool(TOOL, document, [] if dump else ["--no-file-dump"],
                                            existing_file=existing)
                self.assertEqual((status, err), (0, ""))
                expected = model.transcript(document, existing, dump_file=dump)
                self.assert_same_events(out.splitlines(), expected, document)

    def assert_same_events(self, actual, expected, document):
        for i, (a, e) in enumerate(zip(actual, expected)):
            if a != e:
                self.fail("event %d differs\n document: %s\n tool:  %s\n model: %s"
                          % (i, json.dumps(document, ensure_ascii=False), a, e))
        self.assertEqual(len(actual), len(expected), json.dumps(document, ensure_ascii=False))


if __name__ == "__main__":
    TOOL = tool_path()
    unittest.main()
