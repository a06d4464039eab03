#!/usr/bin/env python3
"""The content check fails, naming the file, when a generated file has been edited by hand, and
passes again once the file is regenerated."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GENERATE = os.path.join(REPO, "scripts", "content", "generate.py")


def check(content):
    done = subprocess.run([sys.executable, GENERATE, "--check", "--content", content],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return done.returncode, done.stdout


def main():
    with tempfile.TemporaryDirectory() as tmp:
        content = os.path.join(tmp, "content")
        shutil.copytree(os.path.join(REPO, "content"), content)
        level = os.path.join(content, "Levels", "2.json")
        with open(level) as f:
            doc = json.load(f)
        doc["object"]["name"] = "Level 2 (edited)"
        with open(level, "w") as f:
            json.dump(doc, f, indent=1)
        os.remove(os.path.join(content, "Sleighs", "White Sleigh 4.json"))

        code, out = check(content)
        assert code == 1, f"the check passed a hand-edited file:\n{out}"
        assert "content/Levels/2.json differs from what scripts/content/route_levels.py makes" in out, out
        assert "content/Sleighs/White Sleigh 4.json is missing" in out, out
        assert len(out.strip().splitlines()) == 2, out

        subprocess.run([sys.executable, GENERATE, "--content", content], check=True, stdout=subprocess.DEVNULL)
        code, out = check(content)
        assert code == 0, f"regenerated content still fails the check:\n{out}"
    print("ok")


if __name__ == "__main__":
    main()
