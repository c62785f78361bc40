#!/usr/bin/python3
"""Every ctest test of the build fails when it reports a skip.

    skip_rule_test.py <ctest> <build folder> <planted-skip program>

Reads the tests as ctest registers them (--show-only=json-v1): each carries
FAIL_REGULAR_EXPRESSION patterns that catch a skipped case, and none counts
an exit code as a skip. Then the patterns are held against what skipping
programs really print: the planted GoogleTest case, run as the test runs run
their binaries (--gtest_brief=1), and a skipped Python unittest case.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

CTEST, BUILD, PLANTED = (sys.argv.pop(1) for _ in range(3)) if len(sys.argv) > 3 else (None,) * 3

PYTHON_SKIP = """import unittest
class Planted(unittest.TestCase):
    def test_planted(self):
        self.skipTest("planted")
unittest.main()
"""


def registered_tests():
    listing = subprocess.run([CTEST, "--show-only=json-v1"], cwd=BUILD, check=True,
                             stdout=subprocess.PIPE, text=True).stdout
    return json.loads(listing)["tests"]


def properties(test):
    return {entry["name"]: entry["value"] for entry in test.get("properties", [])}


def rule(test):
    patterns = properties(test).get("FAIL_REGULAR_EXPRESSION", [])
    return [patterns] if isinstance(patterns, str) else patterns


class SkipRuleTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tests = registered_tests()

    def test_every_test_carries_the_rule_and_no_skip_exit_code(self):
        self.assertGreater(len(self.tests), 1)
        for test in self.tests:
            with self.subTest(test=test["name"]):
                self.assertTrue(rule(test), "no FAIL_REGULAR_EXPRESSION")
                self.assertNotIn("SKIP_RETURN_CODE", properties(test))

    def test_what_skipping_programs_print_fails_each_test(self):
        gtest = subprocess.run([PLANTED, "--gtest_brief=1"], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
        self.assertEqual(gtest.returncode, 0, gtest.stdout)
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "planted.py")
            with open(script, "w", encoding="utf-8") as out:
                out.write(PYTHON_SKIP)
            python = subprocess.run(["/usr/bin/python3", script], stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, text=True)
        self.assertEqual(python.returncode, 0, python.stdout)
        for test in self.tests:
            for name, output in (("GoogleTest", gtest.stdout), ("unittest", python.stdout)):
                with self.subTest(test=test["name"], skipped=name):
                    self.assertTrue(any(re.search(p, output) for p in rule(test)), output)


if __name__ == "__main__":
    unittest.main()
