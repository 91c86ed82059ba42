#!/usr/bin/env python3
"""Network faults against the game's network-time request, on loopback only.

    tools/reliability/network_faults.py [--build-dir build/debug]

Builds the network_faults driver, makes a throw-away certificate authority and two local HTTPS
servers (one whose certificate the driver trusts, one it does not), and runs every case: refused,
hang, trickle, no Date, malformed Date, far future, far past, redirect loop, endless headers and a
certificate that does not verify, each against a clean run. Every server answer is bounded (a
hang ends when the client gives up after 2 s; the trickle and the endless headers stop after 6 s).
Prints the driver's table; exit code 0 when every case passed.
"""

import argparse
import http.server
import os
import shutil
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from email.utils import formatdate

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, headers):
        self.send_response_only(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"ok")

    def do_GET(self):
        try:
            self.serve_case()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass  # the client gave up, as it should

    def serve_case(self):
        now = formatdate(usegmt=True)
        path = self.path
        if path == "/clean":
            self.answer(200, [("Date", now)])
        elif path == "/nodate":
            self.answer(200, [])
        elif path == "/malformed":
            self.answer(200, [("Date", "Thu, 45 Foo 20x6 99:99:99 GMT")])
        elif path == "/future":
            self.answer(200, [("Date", "Thu, 30 Dec 9999 12:00:00 GMT")])
        elif path == "/past":
            self.answer(200, [("Date", "Thu, 01 Jan 1970 00:00:00 GMT")])
        elif path == "/loop":
            self.answer(302, [("Location", "/loop"), ("Date", now)])
        elif path == "/hang":
            time.sleep(6)
        elif path == "/trickle":
            # One byte of the answer every 100 ms: the whole would take minutes.
            deadline = time.time() + 6
            for byte in b"HTTP/1.1 200 OK\r\nDate: " + now.encode() + b"\r\n\r\n":
                if time.time() > deadline:
                    break
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.1)
            self.close_connection = True
        elif path == "/headers":
            self.send_response_only(200)
            deadline = time.time() + 6
            n = 0
            while time.time() < deadline:
                self.wfile.write(b"X-Filler-%d: %s\r\n" % (n, b"y" * 200))
                n += 1
            self.close_connection = True
        else:
            self.answer(404, [("Date", now)])


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def make_certificates(folder):
    """A CA, a server certificate it signs for 127.0.0.1, and a self-signed one nobody trusts."""
    def openssl(*args):
        subprocess.run(["openssl"] + list(args), cwd=folder, check=True, capture_output=True)
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=fault-ca",
            "-keyout", "ca.key", "-out", "ca.pem")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout", "good.key", "-out", "good.csr")
    with open(os.path.join(folder, "san.ext"), "w") as f:
        f.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n")
    openssl("x509", "-req", "-in", "good.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2",
            "-extfile", "san.ext", "-out", "good.pem")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
            "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", "bad.key", "-out", "bad.pem")


def serve(cert, key):
    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "debug"))
    args = parser.parse_args()
    subprocess.run(["cmake", "--build", args.build_dir, "--target", "network_faults"], check=True,
                   stdout=subprocess.DEVNULL)
    for name in ("http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"):
        os.environ.pop(name, None)
    folder = tempfile.mkdtemp(prefix="network-faults-")
    try:
        make_certificates(folder)
        good = serve(os.path.join(folder, "good.pem"), os.path.join(folder, "good.key"))
        bad = serve(os.path.join(folder, "bad.pem"), os.path.join(folder, "bad.key"))
        driver = os.path.join(args.build_dir, "tools", "reliability", "network_faults")
        result = subprocess.run([driver, str(good.server_address[1]), str(bad.server_address[1]),
                                 os.path.join(folder, "ca.pem")], timeout=600)
        return result.returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
