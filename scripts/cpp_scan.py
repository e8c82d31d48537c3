"""Small C++ source scanner shared by the source checks: string literals outside comments, and includes."""
import argparse
import os
import re

SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc")

_RAW_OPEN = re.compile(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(')


def string_literals(text):
    """Yields (line, start, end, content) for every string literal in code, skipping comments and char
    literals. start/end are offsets into text of the whole literal, quotes included."""
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
        elif c == "R" or (c in "uUL8" and _RAW_OPEN.match(text, i)):
            m = _RAW_OPEN.match(text, i)
            if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
                close = ")" + m.group(1) + '"'
                j = text.find(close, m.end())
                j = n if j < 0 else j + len(close)
                yield line, i, j, text[m.end() : j - len(close)]
                line += text.count("\n", i, j)
                i = j
            else:
                i += 1
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield line, i, j + 1, text[i + 1 : j]
            i = j + 1
        elif c == "'":
            # a char literal, or a digit separator (1'000): skip to the closing quote on the same line
            if i > 0 and text[i - 1].isalnum() and text[i - 1] not in "uUL":
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            i += 1


_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def includes(text):
    """Yields (line, kind, path) for every #include; kind is '"' or '<'."""
    for m in _INCLUDE.finditer(text):
        yield text.count("\n", 0, m.start()) + 1, m.group(1), m.group(2)


def source_files(root, dirs):
    """Every C++ source under root/dir for each dir, as paths relative to root with '/' separators."""
    for top in dirs:
        base = os.path.join(root, top)
        if os.path.isfile(base):
            yield top
            continue
        for d, subdirs, files in os.walk(base):
            subdirs.sort()
            for f in sorted(files):
                if f.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/")


def read(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        return f.read()


def run_check(description, problems, self_test, failed, passed):
    """The command line both checks share: --root to scan, --self-test to run the check's own cases."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    found = problems(args.root)
    for p in found:
        print(p)
    if found:
        print(failed.format(count=len(found)))
        return 1
    print(passed)
    return 0
