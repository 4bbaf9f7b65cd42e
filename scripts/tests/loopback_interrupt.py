"""Ctrl+C at the terminal of `scripts/start BUILD --loopback`: the interrupt reaches the client, not the
loopback servers, so the client's logout road still finds them; the servers end after the client, their
list is printed, and the command ends with the client's status.

    loopback_interrupt.py SERVERS SAMPLE_WRITER PROGRAM_FOLDER

The client is a stand-in that, like the client, takes SIGINT, then reaches the login server before it
ends with 0 (as the real client's logout reaches its servers), and with 1 when nothing listens.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]

STAND_IN = r"""#!/usr/bin/env bash
interrupted=0
trap 'interrupted=1' INT
port=$(sed -n 's/^LoginServer_Port = //p' gameclient.cfg)
touch ready
while [ "$interrupted" = 0 ]; do sleep 0.05 || true; done
sleep 0.5
if exec 3<>"/dev/tcp/127.0.0.1/$port"; then echo "stand-in: the login server still listens"; exit 0; fi
exit 1
"""


class LoopbackInterruptTest(unittest.TestCase):
    servers = writer = program_folder = ""

    def test_ctrl_c_reaches_the_client_and_the_servers_end_after_it(self):
        with tempfile.TemporaryDirectory() as top:
            build = Path(top)
            app = build / "client" / "app"
            app.mkdir(parents=True)
            shutil.copytree(Path(self.program_folder) / "data", app / "data")
            shutil.copy(Path(self.program_folder) / "gameclient.cfg", app / "gameclient.cfg")
            (app / "KQClient").write_text(STAND_IN)
            (app / "KQClient").chmod(0o755)
            for name, target in (("tests/peers/kq_loopback_servers", self.servers),
                                 ("tests/support/kq_sample_resources", self.writer)):
                (build / name).parent.mkdir(parents=True, exist_ok=True)
                (build / name).symlink_to(Path(target).resolve())

            # A terminal's foreground job: the command in a process group of its own, which Ctrl+C signals.
            run = subprocess.Popen([str(REPO / "scripts" / "start"), str(build), "--loopback", "--headless"],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   start_new_session=True)
            try:
                ready = build / "loopback" / "ready"
                deadline = time.monotonic() + 60
                while not ready.exists() and run.poll() is None and time.monotonic() < deadline:
                    time.sleep(0.05)
                if not ready.exists():
                    run.kill()
                    self.fail("the client did not start: " + "".join(run.communicate()))
                os.killpg(run.pid, signal.SIGINT)
                out, err = run.communicate(timeout=60)
            finally:
                if run.poll() is None:
                    os.killpg(run.pid, signal.SIGKILL)
                    run.wait()
            self.assertIn("stand-in: the login server still listens", out, err)
            self.assertEqual(run.returncode, 0, err)
            self.assertNotIn("KQ_DNS_PORT=", out, "the servers' list leaves out the port line")


if __name__ == "__main__":
    LoopbackInterruptTest.servers, LoopbackInterruptTest.writer, LoopbackInterruptTest.program_folder = \
        sys.argv[1:4]
    unittest.main(argv=sys.argv[:1])
