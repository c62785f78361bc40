#!/usr/bin/python3
"""The FTP and SFTP servers of two build folders, started side by side, as the
test runs of two checkouts on one machine start them: each run keeps its own
SFTP login and upload folder while the other starts and stops.

    transfer_servers_test.py <transfer_servers.py> <folder a> <folder b>
"""
import os
import runpy
import subprocess
import sys
import types
import unittest

SCRIPT, FOLDER_A, FOLDER_B = (sys.argv.pop(1) for _ in range(3)) if len(sys.argv) > 3 else (None,) * 3


def load_script():
    return types.SimpleNamespace(**runpy.run_path(SCRIPT))


def run(command, folder):
    """start or stop as the ctest fixture runs them: a process of its own, so
    the servers are not children of this one."""
    return subprocess.run(["/usr/bin/python3", SCRIPT, command, folder], timeout=120).returncode


def password_hash(user):
    with open("/etc/shadow") as f:
        for line in f:
            fields = line.split(":")
            if fields[0] == user:
                return fields[1]
    return None


class TransferServersApartTest(unittest.TestCase):
    def test_a_second_folder_leaves_the_first_runs_login_and_uploads_alone(self):
        if os.geteuid() != 0:
            self.skipTest("sshd needs root")
        servers = load_script()
        self.assertEqual(run("start", FOLDER_A), 0)
        self.addCleanup(run, "stop", FOLDER_A)
        first = servers.read_values(FOLDER_A)
        login = password_hash(first["sftp-user"])
        uploaded = os.path.join(first["sftp-upload"], "auftrag-0.dat")
        with open(uploaded, "w") as f:
            f.write("auftrag")

        # Before, both runs shared one user: the second start changed the
        # first run's password and emptied its upload folder, its stop
        # locked the password.
        self.assertEqual(run("start", FOLDER_B), 0)
        second = servers.read_values(FOLDER_B)
        self.assertEqual(run("stop", FOLDER_B), 0)
        self.assertNotEqual(second["sftp-user"], first["sftp-user"])
        self.assertNotEqual(second["sftp-upload"], first["sftp-upload"])
        self.assertEqual(password_hash(first["sftp-user"]), login)
        self.assertTrue(os.path.exists(uploaded))


if __name__ == "__main__":
    unittest.main()
