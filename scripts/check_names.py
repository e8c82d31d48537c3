#!/usr/bin/env python3
"""Fails when a profile key or a scene name is written as a bare string instead of its named constant.

The names live in one table each: profile keys in src/profile/ProfileKeys.h (ProfileKeys::...), scene
names in src/scenes/GameScenes.h (scenes::k...). A key typed twice can drift apart and split a player's
value in two, so code outside the tables uses the constants. Checked: src/, app/, bench/, fuzz/.
Tests are not checked: they write the literal texts on purpose, so a renamed key fails them.

A few texts are also ordinary words ("name", "age", "policy", "stunts", "megastunts" are JSON fields and
command-line words too); those are only reported where they are handed straight to the profile store.

    check_names.py [--root DIR]    check the tree (default: the repository holding this script)
    check_names.py --self-test     check the checker on small made-up trees
"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cpp_scan  # noqa: E402

PROFILE_TABLE = "src/profile/ProfileKeys.h"
SCENE_TABLE = "src/scenes/GameScenes.h"
CHECKED_DIRS = ["src", "app", "bench", "fuzz"]
# Same texts kept by a lower layer that may not include the game's tables, each pinned to the table by a
# test: the mixer's group parameters are named after the volume keys, and the key bindings are stored
# under their family prefix by the window back end.
OTHER_TABLES = {
    "src/platform/Audio.h": {"GeneralVol", "MusicVol", "DrivingVol", "SfxVol"},
    "src/render/KeyBindings.h": {"KeyBinding_"},
}
COMMON_WORDS = {"name", "age", "policy", "stunts", "megastunts"}

# A literal handed straight to the profile store, a balance change or a scene load.
KEY_CALL = re.compile(r"\b(?:PlayerPrefs|Balance)::\w+\(\s*$")
SCENE_CALL = re.compile(r"\b(?:LoadScene\w*|LoadThroughLoadingScreen)\(\s*$|[Aa]ctiveSceneName\(\)\s*[!=]=\s*$")
DIGITS = re.compile(r"\d*$")


def table_names(root):
    profile = cpp_scan.read(root, PROFILE_TABLE)
    keys = set(re.findall(r'constexpr\s+const\s+char\s*\*\s*\w+\s*=\s*"([^"]+)"', profile))
    scenes = set(re.findall(r'const\s+char\s*\*\s*const\s+k\w+\s*=\s*"([^"]+)"', cpp_scan.read(root, SCENE_TABLE)))
    return keys, scenes


def family_prefixes(root):
    """Keys used as the prefix of a numbered family, as ProfileKeys::Families() lists them."""
    text = cpp_scan.read(root, PROFILE_TABLE.replace(".h", ".cpp"))
    m = re.search(r"Families\(\)\s*\{(.*?)\n\}", text, re.S)
    names = set(re.findall(r"\b\w+\((\w+)\)", m.group(1))) if m else set()
    lookup = dict(re.findall(r'constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*"([^"]+)"', cpp_scan.read(root, PROFILE_TABLE)))
    return {lookup[n] for n in names if n in lookup}


def problems(root):
    keys, scenes = table_names(root)
    prefixes = family_prefixes(root)
    if not keys or not scenes:
        return [f"{PROFILE_TABLE} or {SCENE_TABLE}: no names found (has the table's form changed?)"]
    found = []
    for rel in cpp_scan.source_files(root, CHECKED_DIRS):
        if rel in (PROFILE_TABLE, SCENE_TABLE):
            continue
        text = cpp_scan.read(root, rel)
        allowed = OTHER_TABLES.get(rel, set())
        for line, start, _end, s in cpp_scan.string_literals(text):
            if s in allowed:
                continue
            before = text[text.rfind("\n", 0, start) + 1 : start]
            what = None
            if s in scenes:
                what = "scene name"
            elif s in keys and s not in COMMON_WORDS:
                what = "profile key"
            elif any(s.startswith(p) and DIGITS.match(s, len(p)) for p in prefixes):
                what = "profile key"
            elif KEY_CALL.search(before):
                what = "profile key"
            elif SCENE_CALL.search(before):
                what = "scene name"
            if what:
                table = f"ProfileKeys in {PROFILE_TABLE}" if what == "profile key" else f"scenes:: in {SCENE_TABLE}"
                found.append(f'{rel}:{line}: {what} "{s}" written as a bare string; use the constant from {table}')
    return found


def self_test():
    def tree(files):
        root = tempfile.mkdtemp(prefix="names_check_")
        base = {
            PROFILE_TABLE: 'struct ProfileKeys {\n static constexpr const char* TotalCash = "TotalCash";\n'
            ' static constexpr const char* name = "name";\n'
            ' static constexpr const char* SfxVol = "SfxVol";\n'
            ' static constexpr const char* StarsLevel = "StarsLevel";\n};\n',
            PROFILE_TABLE.replace(".h", ".cpp"): "const X& ProfileKeys::Families() {\n static X f = {Int(StarsLevel)};\n}\n",
            SCENE_TABLE: 'inline const char* const kMainMenu = "MainMenu";\n',
        }
        for rel, body in {**base, **files}.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(body)
        return root

    cases = [
        # (file body, expected number of reports)
        ('int c = PlayerPrefs::GetInt(ProfileKeys::TotalCash);\n', 0),
        ('// the cash ("TotalCash") is read here\n/* "MainMenu" */ int x;\n', 0),
        ('int c = PlayerPrefs::GetInt("TotalCash");\n', 1),
        ('Balance::Add("TotalCash", 5);\n', 1),
        ('auto k = "StarsLevel" + std::to_string(3);\n', 1),
        ('PlayerPrefs::SetInt("StarsLevel12", 3);\n', 1),
        ('PlayerPrefs::SetString("SomeNewKey", "x");\n', 1),
        ('std::string n = json["name"]; PlayerPrefs::GetString("name");\n', 1),
        ('LoadScene("MainMenu");\n', 1),
        ('if (engine.activeSceneName() == "Gameplay_Other") {}\n', 1),
        ('const char* s = R"(TotalCash)";\n', 1),
        ('char q = \'"\'; const char* u = "say \\"MainMenu\\""; int big = 1\'000;\n', 0),
    ]
    failures = 0
    for body, want in cases:
        root = tree({"src/shell/Example.cpp": body})
        got = problems(root)
        if len(got) != want:
            failures += 1
            print(f"self-test: expected {want} report(s), got {len(got)} for: {body.strip()}\n  " + "\n  ".join(got))
    # Tests are not checked, and a lower layer's own table is allowed its texts.
    root = tree({"tests/profile/T.cpp": 'PlayerPrefs::GetInt("TotalCash");\n',
                 "src/platform/Audio.h": 'const char* g = "SfxVol";\n'})
    if problems(root):
        failures += 1
        print("self-test: tests/ or a lower layer's table was reported")
    print("self-test:", "FAILED" if failures else f"{len(cases) + 1} cases pass")
    return 1 if failures else 0


def main():
    return cpp_scan.run_check(__doc__.splitlines()[1], problems, self_test, "{count} bare name(s); profile keys and scene names come from their tables",
                              "names: every profile key and scene name comes from its table")


if __name__ == "__main__":
    sys.exit(main())
