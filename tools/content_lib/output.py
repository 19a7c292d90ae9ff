"""Where the content passes write. Each file belongs to the one pass that writes it whole; nothing is
written until every pass has run, so a failing pass leaves the content as it was."""

import json
import os
import re


class OutputError(Exception):
    pass


# Lists of plain numbers, or of a few strings, go on one line, which keeps the files short.
_PLAIN_LIST = re.compile(r"\[\s*((?:-?[\d.e+-]+|\"[^\"\n]*\"|true|false)"
                         r"(?:,\s*(?:-?[\d.e+-]+|\"[^\"\n]*\"|true|false))*)\s*\]")


def compact(text):
    return _PLAIN_LIST.sub(lambda m: "[" + ", ".join(p.strip() for p in m.group(1).split(",")) + "]"
                           if "\"" not in m.group(1) or m.group(1).count(",") < 12 else m.group(0), text)


def layout(data):
    """A file's text: JSON indented by one space, plain lists on one line, a final line break."""
    return compact(json.dumps(data, indent=1, ensure_ascii=False)) + "\n"


class Output:
    def __init__(self, root):
        self.root = root
        self._files = {}  # relative path -> (pass, text)
        self._folders = {}  # folder the build owns whole -> pass
        self._pass = None

    def begin(self, pass_name):
        self._pass = pass_name

    def owns(self, folder):
        """The current pass writes every file of this folder: any other file there is stale."""
        self._folders[folder] = self._pass

    def write(self, relative, data):
        if relative in self._files:
            raise OutputError("%s is written by the %s pass and again by the %s pass"
                              % (relative, self._files[relative][0], self._pass))
        self._files[relative] = (self._pass, layout(data))

    def finish(self):
        """Writes the files that changed and removes stale ones. Returns (written, removed) paths."""
        written, removed = [], []
        for relative, (_, text) in sorted(self._files.items()):
            path = os.path.join(self.root, relative)
            if _read(path) != text:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                written.append(relative)
        for folder in sorted(self._folders):
            directory = os.path.join(self.root, folder)
            for name in sorted(os.listdir(directory)) if os.path.isdir(directory) else []:
                relative = folder + "/" + name
                if relative not in self._files and os.path.isfile(os.path.join(directory, name)):
                    os.remove(os.path.join(directory, name))
                    removed.append(relative)
        return written, removed

    def count(self):
        return len(self._files)


def _read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None
