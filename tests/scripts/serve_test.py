#!/usr/bin/env python3
"""scripts/serve as the browser and a busy machine meet it: only files inside the served folder are
answered, anything else is a plain 404 (never a traceback or a dropped connection), the Server header
names no Python version, and a taken port is one clear line with advice."""
import gzip
import http.client
import os
import re
import socket
import subprocess
import sys
import tempfile
import time
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE = os.path.join(TOP, "scripts", "serve")


class Served(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        top = cls.scratch.name
        site = os.path.join(top, "site")
        os.makedirs(os.path.join(site, "sub"))
        with open(os.path.join(site, "index.html"), "w") as f:
            f.write("<p>game</p>")
        with open(os.path.join(site, "game.wasm"), "wb") as f:
            f.write(b"\0asm" + bytes(range(256)) * 64)
        with open(os.path.join(top, "secret.txt"), "w") as f:
            f.write("not for the browser")
        os.symlink(os.path.join(top, "secret.txt"), os.path.join(site, "out.txt"))
        os.symlink(top, os.path.join(site, "up"))
        os.symlink("index.html", os.path.join(site, "in.html"))
        cls.log = open(os.path.join(top, "log.txt"), "w+")
        cls.server = subprocess.Popen([sys.executable, SERVE, "--dir", site, "--port", "0"],
                                      stdout=subprocess.PIPE, stderr=cls.log, text=True)
        line = cls.server.stdout.readline()
        if not line:
            cls.log.seek(0)
            raise RuntimeError("serve did not start: " + cls.log.read())  # serve: http://127.0.0.1:PORT/ (Ctrl+C stops)
        cls.port = int(re.search(r"http://127\.0\.0\.1:(\d+)/", line).group(1))

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.log.close()
        cls.scratch.cleanup()

    def get(self, path, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("GET", path, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_files_inside_the_folder_are_sent_under_a_plain_server_name(self):
        for path in ("/", "/index.html", "/in.html"):
            response, body = self.get(path)
            self.assertEqual(response.status, 200, path)
            self.assertEqual(body, b"<p>game</p>", path)
            self.assertEqual(response.getheader("Server"), "serve", path)

    def test_a_browser_that_accepts_gzip_gets_the_same_bytes_compressed(self):
        with open(os.path.join(self.scratch.name, "site", "game.wasm"), "rb") as f:
            original = f.read()
        for accept in ("gzip", "br, gzip, deflate", "gzip;q=1.0"):
            response, body = self.get("/game.wasm", {"Accept-Encoding": accept})
            self.assertEqual(response.getheader("Content-Encoding"), "gzip", accept)
            self.assertEqual(response.getheader("Content-Type"), "application/wasm", accept)
            self.assertEqual(int(response.getheader("Content-Length")), len(body), accept)
            self.assertLess(len(body), len(original) // 4, accept)
            self.assertEqual(gzip.decompress(body), original, accept)
        for accept in (None, "identity", "br", "gzip;q=0"):
            response, body = self.get("/game.wasm", {"Accept-Encoding": accept} if accept else {})
            self.assertIsNone(response.getheader("Content-Encoding"), accept)
            self.assertEqual(body, original, accept)
        response, body = self.get("/out.txt", {"Accept-Encoding": "gzip"})
        self.assertEqual(response.status, 404)  # compression opens no way out of the folder

    def test_everything_else_is_a_404_without_a_traceback(self):
        for path in ("/out.txt", "/up/secret.txt", "/up/", "/%00", "/index.html%00.png", "/a%00b/c",
                     "/../secret.txt", "/%2e%2e/secret.txt", "/sub/", "/missing.js", "/%ed%a0%80"):
            response, body = self.get(path)
            self.assertEqual(response.status, 404, path)
            self.assertNotIn(b"not for the browser", body, path)
            self.assertNotIn("Python", response.getheader("Server"), path)
        time.sleep(0.2)
        self.log.seek(0)
        self.assertNotIn("Traceback", self.log.read())


class Port(unittest.TestCase):
    def serve(self, *arguments):
        with tempfile.TemporaryDirectory() as site:
            open(os.path.join(site, "index.html"), "w").close()
            return subprocess.run([sys.executable, SERVE, "--dir", site, *arguments], capture_output=True,
                                  text=True, timeout=30)

    def test_a_taken_port_is_one_line_of_advice(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = taken.getsockname()[1]
            for called_as in ("scripts/serve", "scripts/play"):
                extra = [] if called_as == "scripts/serve" else ["--called-as", called_as]
                run = self.serve("--port", str(port), *extra)
                self.assertEqual(run.returncode, 1)
                self.assertEqual(run.stderr, "serve: port %d is in use; try %s --port %d\n"
                                 % (port, called_as, port + 1))

    def test_a_port_out_of_range_names_the_range(self):
        for port in ("70000", "-1", "http"):
            run = self.serve("--port", port)
            self.assertEqual(run.returncode, 2, port)
            self.assertIn("expected a whole number from 0 to 65535", run.stderr, port)
            self.assertNotIn("Traceback", run.stderr, port)


if __name__ == "__main__":
    unittest.main()
