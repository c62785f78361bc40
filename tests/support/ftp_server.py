#!/usr/bin/python3
"""The FTP server of the transfer tests (Debian's pyftpdlib), started by
transfer_servers.py: one user, passive ports on 127.0.0.1.

Uploads are stored byte for byte as they arrive, also in ASCII mode, as on a
server whose own line end is CR LF: a client that transfers as text then
shows in the stored file (it sends every LF as CR LF).

    ftp_server.py <port> <user> <password file> <root folder>
"""

import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class VerbatimDTPHandler(DTPHandler):
    def enable_receiving(self, type, cmd):
        super().enable_receiving(type, cmd)
        self._data_wrapper = None


def main():
    port, user, password_file, root = sys.argv[1:5]
    with open(password_file) as f:
        password = f.read()
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    FTPHandler.authorizer = authorizer
    FTPHandler.dtp_handler = VerbatimDTPHandler
    FTPHandler.passive_ports = range(40000, 40400)
    FTPHandler.masquerade_address = "127.0.0.1"
    server = FTPServer(("127.0.0.1", int(port)), FTPHandler)
    server.serve_forever()


if __name__ == "__main__":
    main()
