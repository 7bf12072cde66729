"""engine-transcript on checked-in documents, compared line by line with checked-in transcripts.

golden/NAME.json is the input, golden/NAME.jsonl the expected output. The transcripts were made
with the reference model and read through by hand; `test_golden.py TOOL --update` rewrites them
from the model after a deliberate change (review the diff before committing).
"""

import json
import os
import sys
import unittest

import reference_model as model
from transcript_harness import run_tool, tool_path

TOOL = None
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")

# How each document is run: tool arguments and the state of Zelmarquintos.txt beforehand.
SETUPS = {
    "no_file_dump": {"args": ["--no-file-dump"]},
    "existing_file": {"existing_file": "an earlier batch\r\n".encode()},
    "unwritable_file": {"blocked_file": True},
    # A refused batch leaves the file as it was; a batch of no passes shows it.
    "every_class": {"existing_file": "an earlier batch\r\n".encode()},
}


def documents():
    return sorted(name[:-5] for name in os.listdir(GOLDEN) if name.endswith(".json"))


def load(name):
    with open(os.path.join(GOLDEN, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def expected_path(name):
    return os.path.join(GOLDEN, name + ".jsonl")


def model_transcript(name):
    setup = SETUPS.get(name, {})
    return model.transcript(load(name), setup.get("existing_file"),
                            file_writable=not setup.get("blocked_file", False),
                            dump_file="--no-file-dump" not in setup.get("args", []))


class Golden(unittest.TestCase):
    def test_transcripts(self):
        for name in documents():
            with self.subTest(name):
                setup = SETUPS.get(name, {})
                status, out, err = run_tool(TOOL, load(name), **setup)
                self.assertEqual((status, err), (0, ""))
                with open(expected_path(name), encoding="utf-8") as f:
                    self.assertEqual(out.splitlines(), f.read().splitlines())

    def test_first_draws_are_the_published_ones(self):
        # An empty request spends only its length draw: 3499211612, so 581869302 is next.
        with open(expected_path("wide_random"), encoding="utf-8") as f:
            self.assertEqual(f.readlines()[1], '{"event":"end","nextDraw":581869302}\n')


if __name__ == "__main__":
    TOOL = tool_path()
    if "--update" in sys.argv:
        for name in documents():
            with open(expected_path(name), "w", encoding="utf-8", newline="\n") as f:
                f.writelines(line + "\n" for line in model_transcript(name))
        sys.exit(0)
    unittest.main()
