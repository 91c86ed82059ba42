#!/usr/bin/env python3
"""Local HTTP and HTTPS server for the web client tests.

Usage: web_test_server.py CERT KEY. Prints "PORTS <http> <https>" once both listen on 127.0.0.1,
then serves until killed. Paths: /date (200 with a Date header), /nodate (200 without one),
/status/404, /slow (answers after 5 s).
"""
import http.server
import ssl
import sys
import threading
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, with_date=True):
        if with_date:
            self.send_response(status)
        else:
            # send_response always adds Server and Date; write the status line by hand instead.
            self.log_request(status)
            self.send_response_only(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("X-Test-Header", "Mixed Case Value")
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path == "/date":
            self.reply(200, b"with date")
        elif self.path == "/nodate":
            self.reply(200, b"no date", with_date=False)
        elif self.path == "/status/404":
            self.reply(404, b"missing")
        elif self.path == "/slow":
            time.sleep(5)
            self.reply(200, b"late")
        else:
            self.reply(400, b"unknown path")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    cert, key = sys.argv[1], sys.argv[2]
    plain = Server(("127.0.0.1", 0), Handler)
    secure = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    for server in (plain, secure):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORTS", plain.server_address[1], secure.server_address[1], flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()
