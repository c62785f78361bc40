#!/usr/bin/python3
"""FTP and SFTP/SCP servers on 127.0.0.1 for the transfer tests: started once
per test run as a ctest fixture and stopped again by it.

    transfer_servers.py start <folder>    start both, write <folder>/servers.txt
    transfer_servers.py stop <folder>     stop exactly the processes start made

The FTP server is Debian's pyftpdlib with one user whose password is made
here. The SFTP server is Debian's sshd with its own configuration (own host
key, password login without PAM, only the test user, internal-sftp); it
needs root, and without root servers.txt says why it is missing. The test
user is a system user of the folder's own (its name is made from the
folder's path), created once if missing; its password changes with every
start and is locked by stop. A user of its own per folder lets the test runs
of several build folders go on at once: with one user for all, each start
changed the password that another run was logging in with, and each stop
emptied the upload folder it was writing into.

servers.txt holds "key=value" lines (mode 0600): ftp-port, ftp-user,
ftp-password, ftp-root, sftp-port, sftp-user, sftp-password, sftp-upload,
known-hosts-good, known-hosts-empty, known-hosts-other, or sftp-skip with a
reason. Every wait is bounded; stop kills only the recorded process ids, and
only while they still run the program start started.
"""

import hashlib
import os
import pwd
import secrets
import shutil
import signal
import socket
import subprocess
import sys
import time

SSH_USER_PREFIX = "vellora-sftp-"
FTP_USER = "vellora_ftp"
SSHD = "/usr/sbin/sshd"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_banner(port, prefix, deadline):
    """True once the server on port greets with prefix, before deadline."""
    while time.monotonic() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=2) as s:
                s.settimeout(2)
                if s.recv(64).startswith(prefix):
                    return True
        except OSError:
            pass
        time.sleep(0.1)
    return False


def start_time(pid):
    """The process's start time in clock ticks, which tells a reused id apart."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[19]
    except (OSError, IndexError):
        return None


def spawn(argv, log_path, env):
    # Own session and no pipes to ctest: the fixture's command ends while
    # the server runs on, and ctest does not wait for its output.
    with open(log_path, "ab") as log:
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                   env=env, start_new_session=True, close_fds=True)
    return process.pid


def record(folder, name, pid):
    with open(os.path.join(folder, "pids"), "a") as f:
        f.write("%s %d %s\n" % (name, pid, start_time(pid)))


def server_env():
    env = {k: v for k, v in os.environ.items() if not k.lower().endswith("_proxy")}
    env["LANG"] = "C.UTF-8"
    return env


def start_ftp(folder, values):
    root = os.path.join(folder, "ftp-root")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    password = secrets.token_urlsafe(18)
    port = free_port()
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ftp_server.py")
    password_file = os.path.join(folder, "ftp-password")
    with open(os.open(password_file, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as f:
        f.write(password)
    pid = spawn(["/usr/bin/python3", script, str(port), FTP_USER, password_file, root],
                os.path.join(folder, "ftp.log"), server_env())
    record(folder, "ftp", pid)
    if not wait_for_banner(port, b"220", time.monotonic() + 20):
        raise RuntimeError("the FTP server did not answer")
    values.update({"ftp-port": port, "ftp-user": FTP_USER, "ftp-password": password,
                   "ftp-root": root})


def ssh_user(folder):
    """The SFTP test user of the servers in folder."""
    return SSH_USER_PREFIX + hashlib.sha256(folder.encode()).hexdigest()[:8]


def ensure_user(name):
    try:
        entry = pwd.getpwnam(name)
    except KeyError:
        subprocess.run(["useradd", "--create-home", "--shell", "/bin/sh", name],
                       check=True, timeout=30)
        entry = pwd.getpwnam(name)
    return entry


def keygen(path, comment):
    for stale in (path, path + ".pub"):
        if os.path.exists(stale):
            os.remove(stale)
    subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", comment, "-f", path],
                   check=True, timeout=30, stdout=subprocess.DEVNULL)
    with open(path + ".pub") as f:
        kind, key = f.read().split()[:2]
    return kind, key


def start_sftp(folder, values):
    if os.geteuid() != 0:
        values["sftp-skip"] = "sshd needs root; run the tests as root for SFTP and SCP"
        return
    user = ssh_user(folder)
    entry = ensure_user(user)
    password = secrets.token_urlsafe(18)
    subprocess.run(["chpasswd"], input=("%s:%s\n" % (user, password)).encode(),
                   check=True, timeout=30)
    upload = os.path.join(entry.pw_dir, "upload")
    shutil.rmtree(upload, ignore_errors=True)
    os.makedirs(upload)
    os.chown(upload, entry.pw_uid, entry.pw_gid)

    host_key = os.path.join(folder, "ssh_host_ed25519_key")
    kind, key = keygen(host_key, "vellora test host")
    other_kind, other_key = keygen(os.path.join(folder, "other_host_key"), "another host")
    port = free_port()
    config = os.path.join(folder, "sshd_config")
    with open(config, "w") as f:
        f.write("\n".join([
            "Port %d" % port,
            "ListenAddress 127.0.0.1",
            "HostKey " + host_key,
            "PidFile none",
            "UsePAM no",
            "PasswordAuthentication yes",
            "KbdInteractiveAuthentication no",
            "PubkeyAuthentication no",
            "PermitRootLogin no",
            "PermitEmptyPasswords no",
            "AllowUsers " + user,
            "AuthorizedKeysFile none",
            "AllowTcpForwarding no",
            "X11Forwarding no",
            "PrintMotd no",
            "UseDNS no",
            "Subsystem sftp internal-sftp",
            ""]))
    os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
    subprocess.run([SSHD, "-t", "-f", config], check=True, timeout=30)
    pid = spawn([SSHD, "-D", "-e", "-f", config], os.path.join(folder, "sshd.log"), server_env())
    record(folder, "sshd", pid)
    if not wait_for_banner(port, b"SSH-", time.monotonic() + 20):
        raise RuntimeError("sshd did not answer")

    def known_hosts(name, lines):
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.writelines(line + "\n" for line in lines)
        return path

    values.update({
        "sftp-port": port, "sftp-user": user, "sftp-password": password,
        "sftp-upload": upload,
        "known-hosts-good": known_hosts("known_hosts", ["[127.0.0.1]:%d %s %s" % (port, kind, key)]),
        "known-hosts-empty": known_hosts("known_hosts.empty", []),
        "known-hosts-other": known_hosts("known_hosts.other",
                                         ["[127.0.0.1]:%d %s %s" % (port, other_kind, other_key)]),
    })


def read_values(folder):
    values = {}
    try:
        with open(os.path.join(folder, "servers.txt")) as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition("=")
                values[key] = value
    except OSError:
        pass
    return values


def stop(folder):
    """Stops the processes start recorded and removes what the run left:
    uploaded files, the state file and the FTP password; the test user's
    password is locked. True when no recorded process is left running."""
    values = read_values(folder)
    clean = True
    pids = os.path.join(folder, "pids")
    entries = []
    if os.path.exists(pids):
        with open(pids) as f:
            entries = [line.split() for line in f if line.strip()]
    for name, pid, started in entries:
        pid = int(pid)
        if start_time(pid) != started:
            continue  # already gone; the id may belong to someone else now
        os.kill(pid, signal.SIGTERM)
        deadline = time.monotonic() + 10
        while start_time(pid) == started and time.monotonic() < deadline:
            time.sleep(0.05)
        if start_time(pid) == started:
            os.kill(pid, signal.SIGKILL)
            time.sleep(0.2)
            if start_time(pid) == started:
                print("%s (%d) did not stop" % (name, pid), file=sys.stderr)
                clean = False
    if os.path.exists(pids):
        os.remove(pids)
    for secret in ("servers.txt", "ftp-password"):
        path = os.path.join(folder, secret)
        if os.path.exists(path):
            os.remove(path)
    shutil.rmtree(os.path.join(folder, "ftp-root"), ignore_errors=True)
    upload = values.get("sftp-upload")
    if upload and os.path.isdir(upload):
        for entry in os.listdir(upload):
            path = os.path.join(upload, entry)
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path, ignore_errors=True)
            else:
                os.remove(path)
    if "sftp-user" in values:
        subprocess.run(["passwd", "--lock", values["sftp-user"]], timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return clean


def start(folder):
    os.makedirs(folder, mode=0o700, exist_ok=True)
    os.chmod(folder, 0o700)
    stop(folder)  # servers a broken earlier run left behind
    values = {}
    try:
        start_ftp(folder, values)
        start_sftp(folder, values)
    except (OSError, subprocess.SubprocessError, RuntimeError) as error:
        print("transfer servers: %s" % error, file=sys.stderr)
        stop(folder)
        return 1
    state = os.path.join(folder, "servers.txt")
    with open(os.open(state + ".new", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as f:
        f.writelines("%s=%s\n" % item for item in values.items())
    os.replace(state + ".new", state)
    print("transfer servers: FTP on %s, SFTP %s" % (
        values["ftp-port"], values.get("sftp-port", "skipped: " + values.get("sftp-skip", ""))))
    return 0


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        print("usage: transfer_servers.py start|stop <folder>", file=sys.stderr)
        return 2
    folder = os.path.abspath(sys.argv[2])
    if sys.argv[1] == "start":
        return start(folder)
    return 0 if stop(folder) else 1


if __name__ == "__main__":
    sys.exit(main())
