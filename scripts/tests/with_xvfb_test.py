#!/usr/bin/env python3
"""The virtual X server of tests/support/with_xvfb.sh, spoken to by hand over its unix socket: a client
that connects while the last one leaves is kept, as a program that closes its display and opens it again
needs."""
import pathlib
import shutil
import subprocess
import sys
import unittest

WITH_XVFB = pathlib.Path(__file__).resolve().parents[2] / "tests" / "support" / "with_xvfb.sh"

# Run under the server: the first client sets up its connection; the second connects (the server takes
# it in while it waits for the set-up request); the first leaves; then the second asks for its set-up.
CLIENTS = r"""
import os, socket, struct, time
# Byte order 'l', protocol 11.0, no authorisation.
SETUP = struct.pack("<cxHHHHxx", b"l", 11, 0, 0, 0)
def connect():
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect("/tmp/.X11-unix/X" + os.environ["DISPLAY"][1:])
    return s
def set_up(s):
    try:
        s.sendall(SETUP)
        head = s.recv(8, socket.MSG_WAITALL)
    except ConnectionError:
        return False
    return len(head) == 8 and head[0] == 1
first = connect()
assert set_up(first)
second = connect()
time.sleep(0.3)
first.close()
time.sleep(0.3)
print("kept" if set_up(second) else "dropped")
"""


@unittest.skipUnless(shutil.which("Xvfb"), "no Xvfb on this machine")
class WithXvfbTest(unittest.TestCase):
    def test_a_client_connecting_as_the_last_one_leaves_is_kept(self):
        run = subprocess.run([str(WITH_XVFB), "64x64x24", sys.executable, "-c", CLIENTS],
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.strip(), "kept")


if __name__ == "__main__":
    unittest.main()
