#!/usr/bin/env python3
"""Local HTTP server for the network-time tests.

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed. Paths:
/date?value=<percent-encoded text>  200 whose Date header is exactly that text
/nodate                             200 without a Date header
/status/500                         500 with a normal Date header
"""
import http.server
import sys
import threading
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, date):
        # send_response would add its own Date; the status line is written by hand instead.
        self.send_response_only(status)
        if date is not None:
            self.send_header("Date", date)
        body = b"time"
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/date":
            query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
            self.reply(200, query.get("value", [""])[0])
        elif url.path == "/nodate":
            self.reply(200, None)
        elif url.path == "/status/500":
            self.reply(500, self.date_time_string())
        else:
            self.reply(404, self.date_time_string())


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORT", server.server_address[1], flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    sys.exit(main())
