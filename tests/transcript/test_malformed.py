"""Malformed input: exit status 2, one line on stderr naming the fault, nothing on stdout."""

import unittest

from transcript_harness import run_tool, tool_path

TOOL = None

CASES = [
    # (name, input bytes, text the error line must contain)
    ("empty input", b"", "not a JSON document"),
    ("truncated", b'{"seed": 1, "commands": [', "not a JSON document"),
    ("trailing garbage", b'{"seed": 1, "commands": []} x', "not a JSON document"),
    ("invalid UTF-8", b'{"seed": 1, "commands": [{"freeText": "\xff"}]}', "not a JSON document"),
    ("not an object", b"[1, 2]", "document: expected an object"),
    ("deep nesting", b'{"seed": 1, "commands": [' + b"[" * 100000 + b"]" * 100000 + b"]}",
     "commands[0]: expected an object"),
    ("missing seed", b'{"commands": []}', "missing member \"seed\""),
    ("missing commands", b'{"seed": 1}', "missing member \"commands\""),
    ("unknown member", b'{"seed": 1, "commands": [], "extra": 0}', "unknown member \"extra\""),
    ("negative seed", b'{"seed": -1, "commands": []}', "seed: expected an integer"),
    ("seed too large", b'{"seed": 4294967296, "commands": []}', "seed: expected an integer"),
    ("fractional seed", b'{"seed": 1.5, "commands": []}', "seed: expected an integer"),
    ("seed as text", b'{"seed": "1", "commands": []}', "seed: expected an integer"),
    ("unknown path", b'{"seed": 1, "path": "ansi", "commands": []}', "path: expected"),
    ("commands not a list", b'{"seed": 1, "commands": {}}', "commands: expected an array"),
    ("command not an object", b'{"seed": 1, "commands": [3]}', "commands[0]: expected an object"),
    ("unknown request member", b'{"seed": 1, "commands": [{"batchcount": 1}]}',
     "commands[0]: unknown member \"batchcount\""),
    ("unknown class key", b'{"seed": 1, "commands": [{}, {"checked": ["HalNum", "HalNums"]}]}',
     "commands[1].checked[1]: unknown class key \"HalNums\""),
    ("checked not a list", b'{"seed": 1, "commands": [{"checked": "HalNum"}]}',
     "commands[0].checked: expected an array"),
    ("characters for Free", b'{"seed": 1, "commands": [{"classCharacters": {"Free": "a"}}]}',
     "commands[0].classCharacters.Free"),
    ("characters not text", b'{"seed": 1, "commands": [{"classCharacters": {"HalNum": 1}}]}',
     "commands[0].classCharacters.HalNum: expected a string"),
    ("zero character", b'{"seed": 1, "commands": [{"freeText": "a\\u0000b"}]}',
     "commands[0].freeText"),
    ("one length text", b'{"seed": 1, "commands": [{"lengthTexts": ["8"]}]}',
     "commands[0].lengthTexts: expected an array of two strings"),
    ("length as number", b'{"seed": 1, "commands": [{"lengthTexts": ["8", 8]}]}',
     "commands[0].lengthTexts[1]: expected a string"),
    ("unknown method", b'{"seed": 1, "commands": [{"method": "shuffle"}]}',
     "commands[0].method: expected"),
    ("switch as number", b'{"seed": 1, "commands": [{"formEnabled": 1}]}',
     "commands[0].formEnabled: expected true or false"),
    ("every-class switch as text", b'{"seed": 1, "commands": [{"everyClass": "yes"}]}',
     "commands[0].everyClass: expected true or false"),
    ("batch count too large", b'{"seed": 1, "commands": [{"batchCount": 2147483648}]}',
     "commands[0].batchCount: expected an integer"),
    ("batch count too small", b'{"seed": 1, "commands": [{"batchCount": -2147483649}]}',
     "commands[0].batchCount: expected an integer"),
    ("negative frequency", b'{"seed": 1, "commands": [{"frequencies": {"HalNum": -1}}]}',
     "commands[0].frequencies.HalNum: expected an integer"),
    ("frequency too large", b'{"seed": 1, "commands": [{"frequencies": {"Free": 4294967296}}]}',
     "commands[0].frequencies.Free: expected an integer"),
    # The parser alone would keep the last of repeated members.
    ("repeated seed", b'{"seed": 1, "seed": 2, "commands": []}',
     "document: repeated member \"seed\""),
    ("repeated method",
     b'{"seed": 1, "commands": [{}, {"method": "random", "method": "rearrange"}]}',
     "commands[1]: repeated member \"method\""),
    ("repeated class key",
     b'{"seed": 1, "commands": [{"classCharacters": {"HalNum": "1", "HalNum": "2"}}]}',
     "commands[0].classCharacters: repeated member \"HalNum\""),
    ("repeated after nesting",
     b'{"seed": 1, "commands": [{"checked": [[], {}]}], "path": "wide", "path": "byte"}',
     "document: repeated member \"path\""),
    ("frequency of unknown class", b'{"seed": 1, "commands": [{"frequencies": {"X": 1}}]}',
     "commands[0].frequencies.X: unknown class key"),
]


class MalformedInput(unittest.TestCase):
    def check_refused(self, data, expected, args=()):
        status, out, err = run_tool(TOOL, data, args)
        self.assertEqual(status, 2)
        self.assertEqual(out, "")
        self.assertTrue(err.endswith("\n") and err.count("\n") == 1, repr(err))
        self.assertTrue(err.startswith("engine-transcript: "), err)
        self.assertIn(expected, err)

    def test_refused_documents(self):
        for name, data, expected in CASES:
            with self.subTest(name):
                self.check_refused(data, expected)

    def test_unknown_argument(self):
        self.check_refused(b'{"seed": 1, "commands": []}', "unknown argument", ["--dump"])

    def test_limits_are_accepted(self):
        document = {"seed": 4294967295, "commands": [
            {"batchCount": -2147483648, "batchEnabled": True,
             "frequencies": {"HalNum": 4294967295, "Free": 0}},
            {"batchCount": 2147483647, "batchEnabled": False, "frequencies": {"HalNum": 0}}]}
        status, _, err = run_tool(TOOL, document)
        self.assertEqual((status, err), (0, ""))


if __name__ == "__main__":
    TOOL = tool_path()
    unittest.main()
