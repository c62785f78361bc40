#!/usr/bin/python3
"""HTTP and HTTPS test server on 127.0.0.1 for the transfer tests.

Started by fixtures::LoopbackServer (tests/support/LoopbackServer.h), one per
test binary, on ports the system picks. It prints one line
    ports http=<n> https=<n> https-unsigned=<n> https-wrong-host=<n> proxy=<n>
and serves until its standard input closes (its parent ended) or SIGTERM.
Standard library only.

Routes (on every port except the proxy's):
    GET  /files/<path>       a file below --root, with Content-Length
    GET  /close/<path>       the same as HTTP/1.0 without a length, ended by close
    GET  /redirect/<path>    301 to /files/<path>
    GET  /status/<code>      that status with the body "status <code>\\n"
    GET  /stall?bytes=N      promises 2N bytes, sends N, then stays silent
    GET  /trickle?bytes=N&ms=M   N bytes, one every M milliseconds
    GET  /short?bytes=N      promises 2N bytes, sends N and closes
    GET  /garbage            bytes that are no HTTP answer, then close
    GET  /coupon?code=&layout=&bindung=&seiten=   (any order) the file
                             coupon/<code>.xml of --root for a code of letters,
                             digits and '-'; otherwise an empty answer (200)
    GET  /check/bic?bic=     "VALID" or "INVALID" (no line end) from
                             check/bic.txt of --root ("<BIC> <answer>" lines);
                             an unknown code is INVALID
    GET  /check/v1/account?bankCode=&accountNumber=   Basic authentication
                             against --check-user/--check-password (401
                             otherwise); <CheckResult><CheckResultType>type
                             from check/accounts.txt of --root ("<bankCode>
                             <accountNumber> <type>" lines); an unknown bank
                             code is UNKNOWN_BANK_CODE, an unknown account of a
                             known one INVALID
    GET  /<path>             any other path: that file of --root when it
                             exists (the demo tree: /templates/..., /update/...)
    POST /upload             multipart receiver: stores its parts; answers the
                             status of switch "upload-status" (default 200)
    PUT  /put/<name>         stores the body; 201
    GET  /control/hits?route=<first path segment>   "hits=<n>"
    GET  /control/reset      clears counters, switches, records and the proxy log
    GET  /control/set?<name>=<value>                sets switches
    GET  /control/last-upload    the last POST or PUT as "key=value" lines
    GET  /control/proxy-log      one relayed URL per line
Anything else answers 404 with the body "no route: <path>\\n".
The switch <route>-delay=M (any route but control) waits M milliseconds
before the request is answered, whatever the answer: a slow server's list
or its 404.

With --demo, the lab's order upload as the demo client configures it:
    POST /upload/<kind>      multipart; only with Basic credentials equal to
                             --upload-user/--upload-password (401 otherwise,
                             and always when they are not given); every part
                             is stored under its file name in "orders/" of
                             the root; a file name that is empty, holds "/",
                             a backslash or a NUL, or is "." or "..", gives
                             400 and nothing of the request is stored; 200
                             "stored N" otherwise.
    GET  /orders/...         never served back (404).

Switches of the routes that answer a body (files, coupon, check, and the
files of the root), set with /control/set?<route>-<switch>=<value>, where the
route is the first path segment:
    <route>-status=N        answer N instead (body "status N")
    <route>-body=TEXT       answer TEXT instead of the body
    <route>-corrupt=1       the body's last byte inverted, length unchanged
    <route>-no-length=1     no Content-Length; the body ends with the close
    <route>-stall=1         half the body, then silence
    <route>-trickle=M       the body in pieces of <route>-piece bytes (1024
                            unless set), M milliseconds apart
    <route>-pad=N           N bytes more after the body, the length counting
                            them (a file longer than its list says)
    <route>-endless=1       no Content-Length; the body, then bytes without
                            end until the client hangs up
The switch upload-silent=1 makes POST /upload read the whole body and then
never answer.

--demo serves "server/" of the working folder (the build folder) over plain
HTTP on 127.0.0.1:18080 for demo runs of the designer; --root and --port
override them. Tests always give --root and port 0.

The proxy port relays plain-HTTP requests in absolute form (GET http://...)
and logs each URL it relays.
"""

import argparse
import atexit
import base64
import hmac
import http.client
import http.server
import os
import shutil
import signal
import socketserver
import ssl
import sys
import tempfile
import threading
import time
import urllib.parse


class State:
    def __init__(self, root, store, check_user=None, check_password=None, demo=False,
                 upload_user=None, upload_password=None):
        self.lock = threading.Lock()
        self.check_user = check_user
        self.check_password = check_password
        self.demo = demo
        self.upload_user = upload_user
        self.upload_password = upload_password
        self.root = os.path.realpath(root)
        self.store = store
        self.stopping = threading.Event()
        self.reset()

    def reset(self):
        with self.lock:
            self.hits = {}
            self.switches = {}
            self.last_upload = {}
            self.proxy_log = []
            self.upload_count = 0

    def hit(self, route):
        with self.lock:
            self.hits[route] = self.hits.get(route, 0) + 1

    def switch(self, name, default):
        with self.lock:
            return self.switches.get(name, default)


def parse_multipart(content_type, body):
    """The parts of a multipart/form-data body, each (headers dict, bytes)."""
    boundary = None
    for item in content_type.split(";")[1:]:
        key, _, value = item.strip().partition("=")
        if key.lower() == "boundary":
            boundary = value.strip('"')
    if not boundary:
        return None
    delimiter = b"--" + boundary.encode("latin-1")
    parts = []
    chunks = body.split(delimiter)
    # chunks[0] is the preamble; the last chunk starts with "--".
    for chunk in chunks[1:]:
        if chunk.startswith(b"--"):
            break
        if not chunk.startswith(b"\r\n"):
            return None
        head, sep, content = chunk[2:].partition(b"\r\n\r\n")
        if not sep or not content.endswith(b"\r\n"):
            return None
        headers = {}
        for line in head.split(b"\r\n"):
            name, _, value = line.decode("latin-1").partition(":")
            headers[name.strip().lower()] = value.strip()
        parts.append((headers, content[:-2]))
    return parts


def is_plain_file_name(name):
    """A name that stays inside the folder it is joined to."""
    return bool(name) and name not in (".", "..") and not any(c in name for c in "/\\\0")


def disposition_params(value):
    params = {}
    for item in value.split(";")[1:]:
        key, _, val = item.strip().partition("=")
        params[key.lower()] = val.strip('"')
    return params


def make_handler(state):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, format, *args):
            pass

        def handle(self):
            # A client that hangs up early (a cancel, a refused certificate)
            # is part of the tests, not a server error.
            try:
                super().handle()
            except (ConnectionError, ssl.SSLError):
                pass

        def answer(self, status, body, content_type="text/plain", headers=None):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            for name, value in (headers or {}).items():
                self.send_header(name, value)
            self.end_headers()
            self.wfile.write(body)

        def split(self):
            url = urllib.parse.urlsplit(self.path)
            segments = url.path.lstrip("/").split("/", 1)
            route = segments[0]
            rest = urllib.parse.unquote(segments[1]) if len(segments) > 1 else ""
            query = dict(urllib.parse.parse_qsl(url.query))
            return route, rest, query

        def file_path(self, rest):
            path = os.path.realpath(os.path.join(state.root, rest))
            if not path.startswith(state.root + os.sep) or not os.path.isfile(path):
                return None
            # Received orders carry customer data: no route serves them back.
            if path.startswith(os.path.join(state.root, "orders") + os.sep):
                return None
            return path

        def quiet_wait(self, seconds):
            # Waits, but lets the server stop; True when it should go on.
            return not state.stopping.wait(seconds)

        def do_GET(self):
            route, rest, query = self.split()
            if route != "control":
                state.hit(route)
                delay = int(state.switch(route + "-delay", "0"))
                if delay > 0 and not self.quiet_wait(delay / 1000.0):
                    self.close_connection = True
                    return
            handler = getattr(self, "get_" + route.replace("-", "_"), None)
            if handler is None:
                self.serve_root_file(route)
                return
            handler(rest, query)

        def deliver(self, route, body, content_type="application/octet-stream"):
            """A 200 answer of `body`, bent by the route's switches."""
            status = int(state.switch(route + "-status", "200"))
            if status != 200:
                self.answer(status, ("status %d\n" % status).encode())
                return
            replaced = state.switch(route + "-body", None)
            if replaced is not None:
                body = replaced.encode("utf-8")
            if state.switch(route + "-corrupt", "") == "1" and body:
                body = body[:-1] + bytes([body[-1] ^ 0xFF])
            body += b"p" * int(state.switch(route + "-pad", "0"))
            stall = state.switch(route + "-stall", "") == "1"
            endless = state.switch(route + "-endless", "") == "1"
            no_length = endless or state.switch(route + "-no-length", "") == "1"
            trickle = int(state.switch(route + "-trickle", "0"))
            piece = max(1, int(state.switch(route + "-piece", "1024")))
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            if no_length:
                self.close_connection = True
            else:
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if stall:
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.quiet_wait(120)
                self.close_connection = True
                return
            if endless:
                self.wfile.write(body)
                self.close_connection = True
                filler = b"e" * 65536
                # Ends when the client hangs up (the write fails) or the
                # server stops.
                while not state.stopping.is_set():
                    self.wfile.write(filler)
                return
            if trickle <= 0:
                self.wfile.write(body)
                return
            for start in range(0, len(body), piece):
                self.wfile.write(body[start:start + piece])
                self.wfile.flush()
                if not self.quiet_wait(trickle / 1000.0):
                    self.close_connection = True
                    return

        def get_files(self, rest, query):
            path = self.file_path(rest)
            if path is None:
                self.answer(404, ("no such file: %s\n" % rest).encode())
                return
            with open(path, "rb") as f:
                self.deliver("files", f.read())

        def serve_root_file(self, route):
            """Any other path names a file of the root (the demo tree)."""
            path = self.file_path(urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
                                  .lstrip("/"))
            if path is None:
                self.answer(404, ("no route: %s\n" % self.path).encode())
                return
            with open(path, "rb") as f:
                self.deliver(route, f.read())

        def read_table(self, name):
            """The lines of a table file of the root, split at blanks."""
            path = self.file_path(name)
            if path is None:
                return []
            with open(path, encoding="utf-8") as f:
                return [line.split() for line in f if line.strip()]

        def get_coupon(self, rest, query):
            code = query.get("code", "")
            body = b""
            named = all(key in query for key in ("code", "layout", "bindung", "seiten"))
            if named and code and all(c.isascii() and (c.isalnum() or c == "-") for c in code):
                path = self.file_path("coupon/%s.xml" % code)
                if path is not None:
                    with open(path, "rb") as f:
                        body = f.read()
            self.deliver("coupon", body, "text/xml")

        def get_check(self, rest, query):
            if rest == "bic":
                answers = {row[0]: row[1] for row in self.read_table("check/bic.txt")
                           if len(row) >= 2}
                verdict = answers.get(query.get("bic", ""), "INVALID")
                self.deliver("check", b"VALID" if verdict == "VALID" else b"INVALID")
            elif rest == "v1/account":
                if not self.authorised():
                    self.answer(401, b"authentication required\n",
                                headers={"WWW-Authenticate": 'Basic realm="check"'})
                    return
                bank = query.get("bankCode", "")
                account = query.get("accountNumber", "")
                rows = [row for row in self.read_table("check/accounts.txt") if len(row) >= 3]
                verdict = "UNKNOWN_BANK_CODE"
                if any(row[0] == bank for row in rows):
                    verdict = "INVALID"
                for row in rows:
                    if row[0] == bank and row[1] == account:
                        verdict = row[2]
                body = ("<CheckResult><CheckResultType>%s</CheckResultType></CheckResult>"
                        % verdict).encode("utf-8")
                self.deliver("check", body, "text/xml")
            else:
                self.answer(404, ("no route: %s\n" % self.path).encode())

        def authorised(self):
            given = self.credentials()
            if given is None or state.check_user is None:
                return False
            expected = "%s:%s" % (state.check_user, state.check_password)
            return hmac.compare_digest(given.encode("latin-1"), expected.encode("latin-1"))

        def get_close(self, rest, query):
            path = self.file_path(rest)
            if path is None:
                self.answer(404, ("no such file: %s\n" % rest).encode())
                return
            with open(path, "rb") as f:
                data = f.read()
            self.close_connection = True
            self.wfile.write(b"HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n")
            self.wfile.write(data)

        def get_redirect(self, rest, query):
            self.answer(301, b"moved\n", headers={"Location": "/files/" + rest})

        def get_status(self, rest, query):
            code = int(rest) if rest.isdigit() else 500
            self.answer(code, ("status %d\n" % code).encode())

        def get_stall(self, rest, query):
            count = int(query.get("bytes", "100"))
            self.send_response(200)
            self.send_header("Content-Length", str(2 * count))
            self.end_headers()
            self.wfile.write(b"s" * count)
            self.wfile.flush()
            # Silence until the client gives up or the server stops; bounded
            # so that no thread outlives a forgotten client for long.
            self.quiet_wait(120)
            self.close_connection = True

        def get_trickle(self, rest, query):
            count = int(query.get("bytes", "100"))
            delay = int(query.get("ms", "50")) / 1000.0
            self.send_response(200)
            self.send_header("Content-Length", str(count))
            self.end_headers()
            for _ in range(count):
                self.wfile.write(b"t")
                self.wfile.flush()
                if not self.quiet_wait(delay):
                    break

        def get_short(self, rest, query):
            count = int(query.get("bytes", "100"))
            self.send_response(200)
            self.send_header("Content-Length", str(2 * count))
            self.end_headers()
            self.wfile.write(b"h" * count)
            self.close_connection = True

        def get_garbage(self, rest, query):
            self.wfile.write(b"\x00\xffNOT HTTP AT ALL\r\n\r\n\x01\x02")
            self.close_connection = True

        def get_control(self, rest, query):
            if rest == "hits":
                with state.lock:
                    count = state.hits.get(query.get("route", ""), 0)
                self.answer(200, ("hits=%d\n" % count).encode())
            elif rest == "reset":
                state.reset()
                self.answer(200, b"ok\n")
            elif rest == "set":
                with state.lock:
                    state.switches.update(query)
                self.answer(200, b"ok\n")
            elif rest == "last-upload":
                with state.lock:
                    lines = ["%s=%s\n" % item for item in state.last_upload.items()]
                self.answer(200, "".join(lines).encode("utf-8"))
            elif rest == "proxy-log":
                with state.lock:
                    lines = [url + "\n" for url in state.proxy_log]
                self.answer(200, "".join(lines).encode("utf-8"))
            else:
                self.answer(404, b"no such control\n")

        def read_body(self):
            length = int(self.headers.get("Content-Length", "0"))
            return self.rfile.read(length)

        def credentials(self):
            auth = self.headers.get("Authorization", "")
            if not auth.startswith("Basic "):
                return None
            return base64.b64decode(auth[6:]).decode("latin-1")

        def store(self, data):
            with state.lock:
                state.upload_count += 1
                path = os.path.join(state.store, "upload-%d" % state.upload_count)
            with open(path, "wb") as f:
                f.write(data)
            return path

        def receive_demo_order(self):
            """The demo lab's order upload: checked credentials, plain names."""
            body = self.read_body()
            expected = None
            if state.upload_user is not None and state.upload_password is not None:
                expected = "%s:%s" % (state.upload_user, state.upload_password)
            user = self.credentials()
            if expected is None or user is None or not hmac.compare_digest(
                    user.encode("utf-8", "surrogateescape"),
                    expected.encode("utf-8", "surrogateescape")):
                self.answer(401, b"unauthorized\n")
                return
            parts = parse_multipart(self.headers.get("Content-Type", ""), body)
            if not parts:
                self.answer(400, b"no parts\n")
                return
            files = []
            for headers, content in parts:
                params = disposition_params(headers.get("content-disposition", ""))
                name = params.get("filename", "")
                if not is_plain_file_name(name):
                    self.answer(400, b"bad file name\n")
                    return
                files.append((name, content))
            folder = os.path.join(state.root, "orders")
            os.makedirs(folder, mode=0o700, exist_ok=True)
            for name, content in files:
                partial = os.path.join(folder, ".partial-" + name)
                descriptor = os.open(partial, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
                with open(descriptor, "wb") as f:
                    f.write(content)
                os.replace(partial, os.path.join(folder, name))
            self.answer(200, ("stored %d\n" % len(files)).encode())

        def do_POST(self):
            route, rest, query = self.split()
            state.hit(route)
            if state.demo and route == "upload" and rest:
                self.receive_demo_order()
                return
            if route != "upload":
                self.read_body()
                self.answer(404, ("no route: %s\n" % self.path).encode())
                return
            body = self.read_body()
            parts = parse_multipart(self.headers.get("Content-Type", ""), body)
            record = {"method": "POST", "path": self.path,
                      "parts": str(len(parts)) if parts is not None else "unreadable"}
            user = self.credentials()
            record["auth"] = user if user is not None else "none"
            if parts:
                headers, content = parts[0]
                params = disposition_params(headers.get("content-disposition", ""))
                record["field"] = params.get("name", "")
                record["filename"] = params.get("filename", "")
                record["content-type"] = headers.get("content-type", "")
                record["stored"] = self.store(content)
            with state.lock:
                state.last_upload = record
            if state.switch("upload-silent", "") == "1":
                # The body is in; the answer never comes.
                self.quiet_wait(120)
                self.close_connection = True
                return
            status = int(state.switch("upload-status", "200"))
            self.answer(status, ("upload status %d\n" % status).encode())

        def do_PUT(self):
            route, rest, query = self.split()
            state.hit(route)
            body = self.read_body()
            if route != "put":
                self.answer(404, ("no route: %s\n" % self.path).encode())
                return
            user = self.credentials()
            record = {"method": "PUT", "path": self.path, "name": rest,
                      "auth": user if user is not None else "none",
                      "stored": self.store(body)}
            with state.lock:
                state.last_upload = record
            self.answer(201, b"created\n")

    return Handler


def make_proxy_handler(state):
    class ProxyHandler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, format, *args):
            pass

        def handle(self):
            try:
                super().handle()
            except ConnectionError:
                pass

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            if url.scheme != "http" or not url.hostname:
                body = b"absolute http URLs only\n"
                self.send_response(400)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            with state.lock:
                state.proxy_log.append(self.path)
            connection = http.client.HTTPConnection(url.hostname, url.port or 80, timeout=30)
            target = url.path + ("?" + url.query if url.query else "")
            connection.request("GET", target or "/")
            answer = connection.getresponse()
            data = answer.read()
            self.send_response(answer.status)
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Via", "1.1 loopback-proxy")
            self.end_headers()
            self.wfile.write(data)
            connection.close()

    return ProxyHandler


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(server):
    thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.2},
                              daemon=True)
    thread.start()
    return thread


def tls_server(handler, cert, key):
    server = Server(("127.0.0.1", 0), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", help="folder served below /files/ (and at /)")
    parser.add_argument("--store", help="folder for received uploads")
    parser.add_argument("--tls", help="folder with the certificates and keys")
    parser.add_argument("--port", type=int, help="HTTP port (0: the system picks)")
    parser.add_argument("--demo", action="store_true",
                        help='serve "server/" of the working folder on port 18080')
    parser.add_argument("--check-user", help="user of the bank-account check")
    parser.add_argument("--check-password", help="password of the bank-account check")
    parser.add_argument("--upload-user", help="user of the demo order upload (--demo)")
    parser.add_argument("--upload-password", help="password of the demo order upload (--demo)")
    args = parser.parse_args()

    root = args.root
    port = args.port
    if args.demo:
        root = root or os.path.join(os.getcwd(), "server")
        port = 18080 if port is None else port
    if not root or not os.path.isdir(root):
        parser.error("--root (or --demo with a server/ folder) names no folder")
    store = args.store
    if not store:
        store = tempfile.mkdtemp(prefix="vellora-store-")
        atexit.register(shutil.rmtree, store, True)

    state = State(root, store, args.check_user, args.check_password, args.demo,
                  args.upload_user, args.upload_password)
    handler = make_handler(state)
    servers = {"http": Server(("127.0.0.1", port or 0), handler)}
    if args.tls:
        for name, stem in (("https", "local"), ("https-unsigned", "unsigned"),
                           ("https-wrong-host", "wrong-host")):
            servers[name] = tls_server(handler, os.path.join(args.tls, stem + ".pem"),
                                       os.path.join(args.tls, stem + ".key"))
    servers["proxy"] = Server(("127.0.0.1", 0), make_proxy_handler(state))
    for server in servers.values():
        serve(server)

    done = threading.Event()
    # A signal handler runs in the main thread between any two of its steps,
    # also while that thread holds the lock inside done.wait(): setting the
    # event there would wait for that lock for ever. The handler only notes
    # the request; the loop below reads it at its next round.
    stop_requested = []

    def request_stop(*unused):
        stop_requested.append(True)

    signal.signal(signal.SIGTERM, request_stop)

    def watch_parent():
        # Standard input is a pipe from the test binary: end of file means the
        # binary has gone, whatever way it ended.
        while sys.stdin.buffer.read(4096):
            pass
        done.set()

    # A demo server runs from a shell, often in the background with no
    # input: it ends on SIGTERM or Ctrl-C instead.
    if args.demo:
        signal.signal(signal.SIGINT, request_stop)
    else:
        threading.Thread(target=watch_parent, daemon=True).start()
    print("ports " + " ".join("%s=%d" % (name, server.server_address[1])
                              for name, server in servers.items()), flush=True)
    while not stop_requested and not done.wait(0.5):
        pass
    state.stopping.set()
    for server in servers.values():
        server.shutdown()
        server.server_close()
    time.sleep(0.05)


if __name__ == "__main__":
    main()
