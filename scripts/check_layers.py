#!/usr/bin/env python3
"""Fails when a source file under src/ includes across the layers.

    platform   the engine: includes only platform/
    sdk        the SDK stand-ins: sdk/ and platform/
    render     the window back end: render/, platform/ and sdk/
    game dirs  (profile shell garage missions city props services scenery scenes): anything but render/
Only src/platform/physics includes Bullet, and only src/render includes SDL or OpenGL. The game program
(app/), the tests and the benchmarks sit above every layer and are not checked.

    check_layers.py [--root DIR]    check the tree (default: the repository holding this script)
    check_layers.py --self-test     check the checker on small made-up trees
"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cpp_scan  # noqa: E402

GAME_DIRS = ["profile", "shell", "garage", "missions", "city", "props", "services", "scenery", "scenes"]
LAYERS = {
    "platform": {"platform"},
    "sdk": {"sdk", "platform"},
    "render": {"render", "platform", "sdk"},
    **{d: set(GAME_DIRS) | {"platform", "sdk"} for d in GAME_DIRS},
}
BULLET = re.compile(r"^(?:bullet/|btBulletDynamicsCommon\.h|btBulletCollisionCommon\.h|BulletCollision/|"
                    r"BulletDynamics/|LinearMath/|BulletSoftBody/)")
WINDOW = re.compile(r"^(?:SDL2?/|SDL[_.]|GL/|GLES\d?/|EGL/|KHR/|glad/|GLFW/|OpenGL/)")


def problems(root):
    found = []
    for rel in cpp_scan.source_files(root, ["src"]):
        parts = rel.split("/")
        if len(parts) < 3:
            continue
        layer = parts[1]
        allowed = LAYERS.get(layer)
        if allowed is None:
            found.append(f"{rel}: src/{layer} is not a known layer (add it to scripts/check_layers.py)")
            continue
        for line, kind, path in cpp_scan.includes(cpp_scan.read(root, rel)):
            where = f"{rel}:{line}: #include {kind}{path}{'>' if kind == '<' else kind}"
            if BULLET.match(path):
                if not rel.startswith("src/platform/physics/"):
                    found.append(f"{where}: only src/platform/physics includes Bullet")
                continue
            if WINDOW.match(path):
                if layer != "render":
                    found.append(f"{where}: only src/render includes SDL or OpenGL")
                continue
            if kind != '"':
                continue
            target = path.split("/")[0] if "/" in path else layer  # a bare name is a neighbour
            if target not in LAYERS and not os.path.exists(os.path.join(root, "src", target)):
                continue  # not one of ours (a system header in quotes)
            if target not in allowed:
                found.append(f"{where}: src/{layer} may include only {', '.join(sorted(allowed))}")
    return found


def self_test():
    cases = [
        # (file, body, expected reports)
        ("src/platform/Engine.cpp", '#include "platform/Log.h"\n#include <vector>\n', 0),
        ("src/platform/Engine.cpp", '#include "garage/Vehicle.h"\n', 1),
        ("src/platform/Engine.cpp", '#include "sdk/ads/Ads.h"\n', 1),
        ("src/platform/physics/World.cpp", "#include <btBulletDynamicsCommon.h>\n", 0),
        ("src/platform/vehicle/Car.cpp", "#include <btBulletDynamicsCommon.h>\n", 1),
        ("src/garage/Car.cpp", "#include <LinearMath/btVector3.h>\n", 1),
        ("src/render/Window.cpp", '#include <SDL2/SDL.h>\n#include "sdk/ads/Ads.h"\n#include "platform/UI.h"\n', 0),
        ("src/render/Window.cpp", '#include "shell/Menu.h"\n', 1),
        ("src/platform/Graphics.cpp", "#include <GL/gl.h>\n", 1),
        ("src/sdk/ads/Ads.cpp", '#include "platform/Log.h"\n#include "services/AdManager.h"\n', 1),
        ("src/shell/Menu.cpp", '#include "render/Window.h"\n', 1),
        ("src/shell/Menu.cpp", '#include "garage/Car.h"\n#include "sdk/ads/Ads.h"\n#include <glm/glm.hpp>\n', 0),
        ("src/shell/Menu.cpp", "#include <SDL.h>\n", 1),
        ("src/newdir/Thing.cpp", '#include "platform/Log.h"\n', 1),
    ]
    failures = 0
    for rel, body, want in cases:
        root = tempfile.mkdtemp(prefix="layers_check_")
        for d in ["platform", "sdk", "render", "garage", "shell", "services"]:
            os.makedirs(os.path.join(root, "src", d), exist_ok=True)
        os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
        with open(os.path.join(root, rel), "w") as f:
            f.write(body)
        got = problems(root)
        if len(got) != want:
            failures += 1
            print(f"self-test: expected {want} report(s), got {len(got)} for {rel}: {body!r}\n  " + "\n  ".join(got))
    print("self-test:", "FAILED" if failures else f"{len(cases)} cases pass")
    return 1 if failures else 0


def main():
    return cpp_scan.run_check(__doc__.splitlines()[1], problems, self_test, "{count} include(s) across the layers",
                              "layers: every include stays within its layer")


if __name__ == "__main__":
    sys.exit(main())
