#!/usr/bin/python3
"""The demo lab's order upload of the loopback server (--demo): credentials,
file names, where the parts land, and that received orders are never served.

    demo_upload_route_test.py <loopback_server.py>
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

SERVER = sys.argv.pop(1) if len(sys.argv) > 1 else None
USER = "demo"
PASSWORD = "route-test-secret"


def multipart(files):
    boundary = "vellora-route-test"
    body = b""
    for name, content in files:
        body += (b"--" + boundary.encode() + b"\r\n" +
                 b'Content-Disposition: form-data; name="file"; filename="' +
                 name.encode("utf-8") + b'"\r\n' +
                 b"Content-Type: application/octet-stream\r\n\r\n" + content + b"\r\n")
    body += b"--" + boundary.encode() + b"--\r\n"
    return body, "multipart/form-data; boundary=" + boundary


class DemoUploadRouteTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="vellora-route-")
        self.server = subprocess.Popen(
            ["/usr/bin/python3", SERVER, "--demo", "--root", self.root, "--port", "0",
             "--upload-user", USER, "--upload-password", PASSWORD],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
        ports = dict(item.split("=") for item in self.server.stdout.readline().split()[1:])
        self.base = "http://127.0.0.1:%s" % ports["http"]

    def tearDown(self):
        self.server.terminate()
        self.server.wait(timeout=30)
        self.server.stdout.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def post(self, path, files, credentials):
        body, content_type = multipart(files)
        request = urllib.request.Request(self.base + path, data=body, method="POST")
        request.add_header("Content-Type", content_type)
        if credentials is not None:
            token = base64.b64encode(("%s:%s" % credentials).encode()).decode()
            request.add_header("Authorization", "Basic " + token)
        try:
            with urllib.request.urlopen(request, timeout=30) as answer:
                return answer.status
        except urllib.error.HTTPError as error:
            return error.code

    def stored(self):
        folder = os.path.join(self.root, "orders")
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []

    def test_credentials_decide(self):
        cases = [
            (None, 401),
            ((USER, "wrong"), 401),
            (("other", PASSWORD), 401),
            ((USER, PASSWORD), 200),
        ]
        for credentials, status in cases:
            with self.subTest(credentials=credentials):
                self.assertEqual(self.post("/upload/order", [("a.dat", b"x")], credentials),
                                 status)
        self.assertEqual(self.stored(), ["a.dat"])

    def test_parts_land_under_their_names(self):
        files = [("vl-1-0.dat", b"order"), ("vl-1-N.dat", "vl-1-0.dat".encode())]
        for kind in ("order", "data", "finish"):
            self.assertEqual(self.post("/upload/" + kind, files, (USER, PASSWORD)), 200)
        self.assertEqual(self.stored(), ["vl-1-0.dat", "vl-1-N.dat"])
        with open(os.path.join(self.root, "orders", "vl-1-N.dat"), "rb") as f:
            self.assertEqual(f.read(), b"vl-1-0.dat")
        self.assertEqual(os.stat(os.path.join(self.root, "orders", "vl-1-0.dat")).st_mode & 0o777,
                         0o600)

    def test_names_that_leave_the_folder_are_refused(self):
        for name in ("../escape.dat", "sub/a.dat", "..", "", "back\\slash.dat"):
            with self.subTest(name=name):
                self.assertEqual(
                    self.post("/upload/data", [("fine.dat", b"x"), (name, b"y")],
                              (USER, PASSWORD)), 400)
        self.assertEqual(self.stored(), [])
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(self.root), "escape.dat")))

    def test_received_orders_are_never_served(self):
        self.assertEqual(self.post("/upload/order", [("vl-2-0.dat", b"secret")],
                                   (USER, PASSWORD)), 200)
        for path in ("/orders/vl-2-0.dat", "/files/orders/vl-2-0.dat"):
            with self.subTest(path=path):
                with self.assertRaises(urllib.error.HTTPError) as raised:
                    urllib.request.urlopen(self.base + path, timeout=30)
                self.assertEqual(raised.exception.code, 404)


if __name__ == "__main__":
    unittest.main()
