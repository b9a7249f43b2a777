#!/usr/bin/env python3
"""A stand-in for the product's web site, started by the update tests on 127.0.0.1.

Serves the files of --root over HTTPS (--cert/--key) or plain HTTP, and misbehaves on request
by the first path segment:
  /stall/...         reads the request and never answers
  /trickle/NAME      announces NAME's size, then sends it in 4 KB pieces every 50 ms
  /drop/NAME         announces NAME's size, sends half of it and closes the connection
  /nolength/NAME     sends NAME without a Content-Length, ending it by closing
  /longer/NAME       announces half of NAME's size and sends all of it in chunks (HTTP/1.1
                     framing lets the chunks, not the announced length, end the body)
  /redirect/PATH     302 to /PATH on this server
  /redirect-http/PATH  302 to http://127.0.0.1:PORT/PATH (another scheme when serving HTTPS)
Every request is appended to ROOT/requests.log as "path<TAB>Accept<TAB>User-Agent".
Prints "PORT <n>" once listening.
"""
import argparse
import http.server
import os
import socket
import ssl
import sys
import threading
import time

args = None
log_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *a):
        pass

    def handle(self):
        try:
            if isinstance(self.connection, ssl.SSLSocket):
                self.connection.do_handshake()
            super().handle()
        except (ssl.SSLError, ConnectionError, OSError):
            pass

    def body_of(self, name):
        path = os.path.normpath(os.path.join(args.root, name))
        if not name or ".." in name.split("/") or not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def head(self, status, length=None, extra=()):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if length is not None:
            self.send_header("Content-Length", str(length))
        for k, v in extra:
            self.send_header(k, v)
        self.end_headers()

    def not_found(self):
        body = b"<html>not found</html>"
        self.head(404, len(body))
        self.wfile.write(body)

    def do_GET(self):
        with log_lock, open(os.path.join(args.root, "requests.log"), "a") as log:
            log.write("%s\t%s\t%s\n" % (self.path, self.headers.get("Accept", ""),
                                        self.headers.get("User-Agent", "")))
        parts = self.path.lstrip("/").split("/", 1)
        mode, rest = (parts[0], parts[1]) if len(parts) == 2 else ("", parts[0])
        if mode == "stall":
            while self.rfile.read(1):
                pass
            return
        if mode == "redirect":
            self.head(302, 0, [("Location", "/" + rest)])
            return
        if mode == "redirect-http":
            self.head(302, 0, [("Location", "http://127.0.0.1:%d/%s" % (self.server.server_port, rest))])
            return
        name = rest if mode in ("trickle", "drop", "nolength", "longer") else self.path.lstrip("/")
        body = self.body_of(name)
        if body is None:
            self.not_found()
            return
        if mode == "trickle":
            self.head(200, len(body))
            for i in range(0, len(body), 4096):
                self.wfile.write(body[i:i + 4096])
                self.wfile.flush()
                time.sleep(0.05)
        elif mode == "drop":
            self.head(200, len(body))
            self.wfile.write(body[:len(body) // 2])
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
        elif mode == "nolength":
            self.head(200)
            self.wfile.write(body)
        elif mode == "longer":
            self.protocol_version = "HTTP/1.1"
            self.head(200, len(body) // 2, [("Transfer-Encoding", "chunked"), ("Connection", "close")])
            for i in range(0, len(body), 8192):
                piece = body[i:i + 8192]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
        else:
            self.head(200, len(body))
            self.wfile.write(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        # The handshake happens in each request's thread, so a client that never completes
        # it holds up nobody else.
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print("PORT %d" % server.server_port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
