#!/usr/bin/env python3
"""Makes the generated content: runs every generator beside this file into content/.

  generate.py                  regenerate content/ (what `make content` runs)
  generate.py --check          compare: exit 1, naming each file, when a committed file differs
                               from what its generator makes (a hand edit would be lost)
  generate.py --check --content DIR    compare against another content folder

Paths are relative to the repository; nothing depends on where it is checked out."""
import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
GENERATORS = [
    "dressing.py", "scenery_props.py", "levels.py", "route_levels.py", "scene2.py", "sleighs.py",
    "menu_settings.py", "promo.py", "rewards_ui.py",
]


def run(generator, out):
    env = dict(os.environ, SLEIGH_CONTENT_OUT=out)
    done = subprocess.run([sys.executable, os.path.join(HERE, generator)], cwd=HERE, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        sys.exit(f"{generator} failed:\n{done.stdout}")
    return done.stdout


def made(folder):
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            yield os.path.relpath(os.path.join(root, name), folder)


def check(content):
    problems = []
    for generator in GENERATORS:
        with tempfile.TemporaryDirectory() as out:
            run(generator, out)
            for rel in made(out):
                committed = os.path.join(content, rel)
                if not os.path.exists(committed):
                    problems.append(f"content/{rel} is missing: scripts/content/{generator} makes it")
                elif not filecmp.cmp(os.path.join(out, rel), committed, shallow=False):
                    problems.append(f"content/{rel} differs from what scripts/content/{generator} makes "
                                    "(edited by hand? change the generator and run `make content`)")
    for p in problems:
        print(p)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--content", default=CONTENT, help="the content folder (default: the repository's)")
    args = parser.parse_args()
    if args.check:
        return check(args.content)
    for generator in GENERATORS:
        print(run(generator, args.content), end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
