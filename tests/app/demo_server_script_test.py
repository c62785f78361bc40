#!/usr/bin/python3
"""The demo lab server as the run command starts it (scripts/demo-server.sh):
an order sent with the demo client's own upload login, read from the client
configuration, lands in "server/orders/" of the build folder.

    demo_server_script_test.py <demo-server.sh> <client resource.xml>
"""
import base64
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request
import xml.etree.ElementTree as ElementTree

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else None
CLIENT = sys.argv.pop(1) if len(sys.argv) > 1 else None


def upload_method():
    """The order upload's parameters of the client's "upload" method."""
    for method in ElementTree.parse(CLIENT).getroot().iter("Method"):
        if method.get("name") == "upload":
            return {param.get("name"): param.text for param in method.iter("Param")}
    raise AssertionError("no upload method in " + CLIENT)


class DemoServerScriptTest(unittest.TestCase):
    def setUp(self):
        self.build = tempfile.mkdtemp(prefix="vellora-demo-build-")
        os.mkdir(os.path.join(self.build, "server"))
        # Port 0: the system picks one; tests never use the demo port.
        self.server = subprocess.Popen(
            ["bash", SCRIPT, self.build, "--port", "0"],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
        line = self.server.stdout.readline()
        ports = dict(item.split("=") for item in line.split()[1:])
        self.base = "http://127.0.0.1:%s/" % ports["http"]

    def tearDown(self):
        self.server.send_signal(signal.SIGTERM)
        self.server.wait(timeout=30)
        self.server.stdout.close()
        shutil.rmtree(self.build, ignore_errors=True)

    def test_an_order_with_the_clients_login_arrives(self):
        method = upload_method()
        boundary = "vellora-script-test"
        body = (b"--" + boundary.encode() + b"\r\n"
                b'Content-Disposition: form-data; name="file"; filename="vl-1-0.dat"\r\n'
                b"Content-Type: application/octet-stream\r\n\r\nBestellung\r\n"
                b"--" + boundary.encode() + b"--\r\n")
        request = urllib.request.Request(self.base + method["dir-order-0"], data=body,
                                         method="POST")
        request.add_header("Content-Type", "multipart/form-data; boundary=" + boundary)
        login = "%s:%s" % (method["user-order-0"], method["pass-order-0"])
        request.add_header("Authorization",
                           "Basic " + base64.b64encode(login.encode()).decode())
        try:
            with urllib.request.urlopen(request, timeout=30) as answer:
                status = answer.status
        except urllib.error.HTTPError as error:
            status = error.code
        self.assertEqual(status, 200)
        with open(os.path.join(self.build, "server", "orders", "vl-1-0.dat"), "rb") as f:
            self.assertEqual(f.read(), b"Bestellung")


if __name__ == "__main__":
    unittest.main()
