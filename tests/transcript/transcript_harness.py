"""Runs engine-transcript on a document in a fresh working directory."""

import json
import os
import subprocess
import sys
import tempfile

OUTPUT_FILE = "Zelmarquintos.txt"


def tool_path():
    if len(sys.argv) < 2:
        sys.exit("usage: %s path/to/engine-transcript" % sys.argv[0])
    return os.path.abspath(sys.argv.pop(1))


def run_tool(tool, document, args=(), existing_file=None, blocked_file=False):
    """Returns (exit status, stdout text, stderr text).

    document: a dict (sent as JSON) or bytes (sent as they are). existing_file: bytes of a
    Zelmarquintos.txt placed in the directory first; blocked_file: a directory of that name makes
    the file impossible to write.
    """
    data = document if isinstance(document, bytes) else json.dumps(document).encode()
    with tempfile.TemporaryDirectory() as work:
        if existing_file is not None:
            with open(os.path.join(work, OUTPUT_FILE), "wb") as f:
                f.write(existing_file)
        if blocked_file:
            os.mkdir(os.path.join(work, OUTPUT_FILE))
        done = subprocess.run([tool, *args], input=data, cwd=work, capture_output=True,
                              timeout=120)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")
