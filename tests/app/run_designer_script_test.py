#!/usr/bin/python3
"""The start command (scripts/run-designer.sh) as a customer runs it twice:
the second start, whose designer finds the profile taken and ends, leaves the
running demo lab server and its log alone. It used to empty "server.log".
And a start after a designer was killed with its preferences file set aside
goes on with the customer's profile instead of copying the demo one over it.
And without a session bus the designer keeps the toolkit's settings in
memory: dconf warned in the terminal at every use of them.

The command runs on a copy of the scripts folder in a build tree of its
own, with stand-ins for what it would build and start: the build tools do
nothing, the demo lab server holds a lock where the real one holds its port,
and the designer holds a lock on its profile until the test lets it end.
Nothing binds a port.

    run_designer_script_test.py <scripts folder>
"""
import fcntl
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest

SCRIPTS = sys.argv.pop(1) if len(sys.argv) > 1 else None

# Each wait has a bound for a busy machine; the conditions come much sooner.
BOUND = 120

STAND_INS = {
    # The build and the packages are there.
    "scripts/install-deps.sh": "#!/usr/bin/env bash\nexit 0\n",
    "bin/cmake": "#!/usr/bin/env bash\nexit 0\n",
    # The machine has the German locale.
    "bin/locale": "#!/usr/bin/env bash\necho C.UTF-8\necho de_DE.utf8\n",
    # The demo lab server: one at a time holds the "port"; a second one
    # fails as the real one does when the port is taken.
    "scripts/demo-server.sh": """#!/usr/bin/env bash
exec 9>"$1/port.lock"
if ! flock -n 9; then
  echo "OSError: [Errno 98] Address already in use" >&2
  exit 1
fi
echo "ports http=18080"
echo "server $$ serving"
exec sleep infinity
""",
    # The designer: the first on the profile runs until a line arrives on
    # "end"; a second one says the designer is running and ends.
    "build/release/stage/Vellora": """#!/usr/bin/env bash
echo "${GSETTINGS_BACKEND-(unset)}" >"$XDG_DATA_HOME/settings-backend"
exec 9>"$XDG_DATA_HOME/designer.lock"
if ! flock -n 9; then
  echo "Der Designer läuft bereits." >&2
  exit 1
fi
: >"$XDG_DATA_HOME/designer-running"
read -r _ <"$(dirname "$0")/end"
""",
    "build/release/demo-profile/vellora/vellora.xml":
        '<?xml version="1.0" encoding="UTF-8"?>\n<UserPrefs lastUpdate="1"/>\n',
}


class RunDesignerScriptTest(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="vellora-run-designer-")
        shutil.copytree(SCRIPTS, os.path.join(self.tree, "scripts"))
        for name, text in STAND_INS.items():
            path = os.path.join(self.tree, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            os.chmod(path, stat.S_IRWXU)
        self.end = os.path.join(self.tree, "build/release/stage/end")
        os.mkfifo(self.end)
        self.profile = os.path.join(self.tree, "build/release/demo-run")
        self.env = dict(os.environ)
        self.env["PATH"] = os.path.join(self.tree, "bin") + os.pathsep + self.env["PATH"]
        self.env["DISPLAY"] = ":99"  # never opened: the designer is a stand-in
        self.env.pop("WAYLAND_DISPLAY", None)
        self.first = None

    def tearDown(self):
        if self.first:
            if self.first.poll() is None:
                self.release_first_designer()
            try:
                self.first.communicate(timeout=BOUND)
            except subprocess.TimeoutExpired:
                self.first.kill()
                self.first.communicate()
        shutil.rmtree(self.tree, ignore_errors=True)

    def start_command(self, **kwargs):
        return subprocess.Popen(
            ["bash", os.path.join(self.tree, "scripts/run-designer.sh")], env=self.env,
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            text=True, **kwargs)

    def release_first_designer(self):
        with open(self.end, "w") as f:
            f.write("end\n")

    def server_log(self):
        with open(os.path.join(self.profile, "server.log")) as f:
            return f.read()

    def port_taken(self):
        with open(os.path.join(self.tree, "build/release/port.lock"), "w") as lock:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                return True
            fcntl.flock(lock, fcntl.LOCK_UN)
            return False

    def wait_for_first_designer(self):
        running = os.path.join(self.profile, "designer-running")
        deadline = time.monotonic() + BOUND
        while not os.path.exists(running):
            if self.first.poll() is not None:
                self.fail("the first start ended early: " + self.first.stdout.read())
            self.assertLess(time.monotonic(), deadline, "the first designer never started")
            time.sleep(0.05)

    # A designer killed right after it put a damaged "vellora.xml" aside, or
    # while that file was being replaced, leaves the folder with the previous
    # version and the damaged copy only; the start command took the missing
    # file for a new customer and replaced the whole folder by the demo one.
    def test_a_profile_without_its_preferences_file_is_kept(self):
        folder = os.path.join(self.profile, "vellora")
        os.makedirs(folder)
        kept = {
            "vellora.xml.vorher": '<UserPrefs lastUpdate="5"><Kunde/></UserPrefs>\n',
            "vellora.xml.defekt": "<UserPrefs lastUpd",
            "Warenkorb-Buch.vl": "ein Buch der Kundin",
        }
        for name, text in kept.items():
            with open(os.path.join(folder, name), "w") as f:
                f.write(text)

        self.first = self.start_command()
        self.wait_for_first_designer()

        self.assertFalse(os.path.exists(os.path.join(folder, "vellora.xml")),
                         "the demo profile's preferences were copied in")
        for name, text in kept.items():
            with open(os.path.join(folder, name)) as f:
                found = f.read()
            if name == "vellora.xml.vorher":
                # The designer reads this one in place of the missing file,
                # so the start command's time stamp goes there.
                self.assertIn("<Kunde/>", found)
                self.assertNotIn('lastUpdate="5"', found)
            else:
                self.assertEqual(found, text, name)

    def test_without_a_session_bus_the_settings_stay_in_memory(self):
        cases = [
            ("no session bus", {}, "memory"),
            ("a session bus", {"DBUS_SESSION_BUS_ADDRESS": "unix:path=/run/user/1/bus"},
             "(unset)"),
            ("the user's own back end", {"GSETTINGS_BACKEND": "keyfile"}, "keyfile"),
        ]
        for what, extra, expected in cases:
            with self.subTest(what):
                env = dict(self.env)
                for name in ("DBUS_SESSION_BUS_ADDRESS", "GSETTINGS_BACKEND"):
                    env.pop(name, None)
                env["XDG_RUNTIME_DIR"] = os.path.join(self.tree, "no-runtime-folder")
                env.update(extra)
                saved, self.env = self.env, env
                try:
                    self.first = self.start_command()
                finally:
                    self.env = saved
                self.wait_for_first_designer()
                with open(os.path.join(self.profile, "settings-backend")) as f:
                    self.assertEqual(f.read().strip(), expected)
                os.remove(os.path.join(self.profile, "designer-running"))
                self.release_first_designer()
                self.first.communicate(timeout=BOUND)
                self.first = None

    def test_a_second_start_keeps_the_running_servers_log(self):
        self.first = self.start_command()
        self.wait_for_first_designer()
        log = self.server_log()
        self.assertRegex(log, r"(?m)^ports ")
        self.assertRegex(log, r"(?m)^server \d+ serving$")

        second = self.start_command()
        output, _ = second.communicate(timeout=BOUND)
        self.assertEqual(self.server_log(), log, "the running server's log is kept")
        self.assertIn("Der Designer läuft bereits.", output)
        self.assertIn("Address already in use", output, "the second server's failure is told")
        self.assertTrue(self.port_taken(), "the first server still runs")
        self.assertEqual(
            [name for name in os.listdir(self.profile) if name.startswith("server.log.")], [],
            "no log of the second server is left behind")

        self.release_first_designer()
        self.first.communicate(timeout=BOUND)
        self.first = None
        self.assertFalse(self.port_taken(), "the first start stopped its server at its end")


if __name__ == "__main__":
    unittest.main()
