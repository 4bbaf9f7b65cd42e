#!/usr/bin/python3
"""An FTP server on 127.0.0.1 for the update tests, serving a folder the test made.

Prints "port <n>" once it listens, then one line per event: "connect", "login <user>", "retr <path>".
A line "sync" on its standard input is answered "synced" once every earlier event is written, so a
test that counts events after a transfer ended sees them all. It stops on SIGTERM, or when its standard
input closes. Faults it can be asked for:
  --refuse-logins        every login fails
  --fail-retr N          the first N downloads are answered 451 without a byte
  --close-mid-file N     the first N downloads send half the file, then the connection is dropped
  --stall-mid-file N     the next N downloads (after those that drop) send half the file and one byte
                         more, then keep the data connection open and send nothing
  --other-bytes NAME     files named NAME are served with every byte inverted
  --sign KEY             every NAME.md5 below the root gets NAME.md5.sig before the server starts: the
                         release stamp ("KQLS", the set byte, three zero bytes, the serial as 4 bytes
                         little-endian) and the Ed25519 signature of the stamp followed by the list's
                         bytes, made with the PEM private key in the file KEY
  --sign-serial N        the stamps' serial (1 unless given)
  --sign-set N           the stamps' set; without it 1 for patch_list.md5, 2 for info_list.md5 and 3
                         (the updater library) for any other list
  --tls-self-signed      instead of the folder's server: one that answers AUTH TLS (or AUTH SSL) and then
                         shakes hands with a self-signed certificate made at its start ("openssl req"),
                         which no client verifies; it logs "connect" and "handshake failed" or
                         "handshake done", and closes every connection after the handshake
"""
import argparse
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import threading

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


events_lock = threading.Lock()


def event(text):
    with events_lock:
        sys.stdout.write(text + "\n")
        sys.stdout.flush()


def answer_syncs():
    """Events are written before the reply that follows them, so a sync asked after the client saw a
    reply is answered after its events. A test that dies without stopping the peer closes the pipe."""
    for line in sys.stdin:
        if line.strip() == "sync":
            event("synced")
    os._exit(0)


class RefusingAuthorizer(DummyAuthorizer):
    def validate_authentication(self, username, password, handler):
        raise AuthenticationFailed("refused")


class ServedFile:
    """A file as the peer serves it: its bytes inverted, or only its first half before the drop or the
    stall ("drop" or "stall" in half)."""

    def __init__(self, handler, real, invert, half):
        self.handler = handler
        self.real = real
        self.name = real.name
        self.closed = False
        self.invert = invert
        self.half = half
        self.left = os.fstat(real.fileno()).st_size // 2 if half else None

    def read(self, size=-1):
        if self.left is not None:
            if self.left == 0:
                if self.half == "stall":
                    self.handler.stall_data()
                    return self.real.read(1)  # the last byte it sends; the channel then stays open
                self.handler.ioloop.call_later(0, self.handler.close)
                return b"\0"  # keeps the data channel open until the drop
            size = self.left if size < 0 else min(size, self.left)
        data = self.real.read(size)
        if self.left is not None:
            self.left -= len(data)
        return bytes(b ^ 0xFF for b in data) if self.invert else data

    def seek(self, *args):
        return self.real.seek(*args)

    def tell(self):
        return self.real.tell()

    def fileno(self):
        return self.real.fileno()

    def close(self):
        self.closed = True
        self.real.close()


class PeerFS(AbstractedFS):
    """Every file opened for a download is served through ServedFile, so the faults apply to it."""

    def open(self, filename, mode):
        handler = self.cmd_channel
        real = AbstractedFS.open(self, filename, mode)
        half = handler.half_next
        handler.half_next = None
        return ServedFile(handler, real, os.path.basename(filename) == handler.faults.other_bytes, half)


class PeerHandler(FTPHandler):
    auth_failed_timeout = 0
    use_sendfile = False  # every byte goes through ServedFile
    abstracted_fs = PeerFS
    faults = None
    half_next = None

    def stall_data(self):
        """The data channel waits for the client alone: nothing more is sent, and it ends when the client
        closes it."""
        if self.data_channel is not None:
            self.data_channel.modify_ioloop_events(self.ioloop.READ)

    def on_connect(self):
        event("connect")

    def on_login(self, username):
        event("login " + username)

    def ftp_RETR(self, file):
        event("retr " + os.path.relpath(file, self.fs.root).replace(os.sep, "/"))
        faults = self.faults
        if faults.fail_retr > 0:
            faults.fail_retr -= 1
            self.respond("451 Requested action aborted.")
            return None
        if faults.close_mid_file > 0:
            faults.close_mid_file -= 1
            self.half_next = "drop"
        elif faults.stall_mid_file > 0:
            faults.stall_mid_file -= 1
            self.half_next = "stall"
        return FTPHandler.ftp_RETR(self, file)


LIST_SETS = {"patch_list.md5": 1, "info_list.md5": 2}


def sign_md5_lists(root, key_file, serial, forced_set):
    import struct

    from cryptography.hazmat.primitives.serialization import load_pem_private_key

    with open(key_file, "rb") as pem:
        key = load_pem_private_key(pem.read(), password=None)
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith(".md5"):
                path = os.path.join(folder, name)
                list_set = forced_set or LIST_SETS.get(name, 3)
                stamp = b"KQLS" + struct.pack("<B3xI", list_set, serial)
                with open(path, "rb") as listed, open(path + ".sig", "wb") as signature:
                    signature.write(stamp + key.sign(stamp + listed.read()))


def serve_self_signed_tls():
    """A control connection as far as the TLS handshake, with a certificate made for this run."""
    folder = tempfile.mkdtemp(prefix="kq-tls-peer-")
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "1", "-subj", "/CN=127.0.0.1"], check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    os.remove(key)
    os.remove(cert)
    os.rmdir(folder)
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    event("port %d" % listener.getsockname()[1])
    threading.Thread(target=answer_syncs, daemon=True).start()
    while True:
        connection, _ = listener.accept()
        event("connect")
        with connection:
            connection.settimeout(10)
            reader = connection.makefile("rb")
            connection.sendall(b"220 ready\r\n")
            for line in reader:
                if line.upper().startswith(b"AUTH "):
                    connection.sendall(b"234 go ahead\r\n")
                    try:
                        context.wrap_socket(connection, server_side=True).close()
                        event("handshake done")
                    except (ssl.SSLError, OSError):
                        event("handshake failed")
                    break
                connection.sendall(b"530 secure connections only\r\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--refuse-logins", action="store_true")
    parser.add_argument("--fail-retr", type=int, default=0)
    parser.add_argument("--close-mid-file", type=int, default=0)
    parser.add_argument("--stall-mid-file", type=int, default=0)
    parser.add_argument("--other-bytes", default="")
    parser.add_argument("--sign", default="")
    parser.add_argument("--sign-serial", type=int, default=1)
    parser.add_argument("--sign-set", type=int, default=0)
    parser.add_argument("--tls-self-signed", action="store_true")
    faults = parser.parse_args()
    if faults.tls_self_signed:
        serve_self_signed_tls()
        return
    if faults.sign:
        sign_md5_lists(faults.root, faults.sign, faults.sign_serial, faults.sign_set)

    authorizer = RefusingAuthorizer() if faults.refuse_logins else DummyAuthorizer()
    authorizer.add_anonymous(os.path.realpath(faults.root))
    authorizer.add_user("kq", "secret", os.path.realpath(faults.root), perm="elr")
    PeerHandler.faults = faults
    PeerHandler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), PeerHandler)
    event("port %d" % server.socket.getsockname()[1])
    threading.Thread(target=answer_syncs, daemon=True).start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
