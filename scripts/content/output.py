"""Where the content generators write: the repository's content folder, or the folder named by
SLEIGH_CONTENT_OUT (the content check writes to a temporary one)."""
import json
import os

ROOT = os.environ.get("SLEIGH_CONTENT_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def write(resource, doc):
    """Writes `doc` as content/<resource>.json, as every generated file is written."""
    path = os.path.join(ROOT, resource + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
