"""Where the content generators write: the repository's content folder, or the folder named by
SLEIGH_CONTENT_OUT (the content check writes to a temporary one)."""
import json
import os

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
ROOT = os.environ.get("SLEIGH_CONTENT_OUT") or SOURCE


def read(resource):
    """Reads content/<resource>.json of the repository: hand-made content a generator builds on."""
    with open(os.path.join(SOURCE, resource + ".json")) as f:
        return json.load(f)


def write(resource, doc):
    """Writes `doc` as content/<resource>.json, as every generated file is written."""
    path = os.path.join(ROOT, resource + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
