#!/usr/bin/python3
"""The release's parts list and notices, made from what the build used.

    release_parts.py parts MAP              the runtime parts linked into the program
    release_parts.py toolchain              the build's Debian packages and versions
    release_parts.py notices MAP OUT        THIRD-PARTY-NOTICES.txt
    release_parts.py sbom MAP OUT --version V --commit SHA --epoch SECONDS FILE...
                                            the CycloneDX 1.5 parts list (FILEs: the
                                            release's files, listed with their SHA-256)
    release_parts.py exe-version EXE        file version and language of a program
    release_parts.py uuid FILE              a UUID made from FILE's bytes

MAP is the linker's map of quillora.exe: every library member and object file named
there is looked up with dpkg, so the parts and their versions are those installed.
Every output is the same for the same inputs: no time, path or user of the build
machine goes into it.
"""
import hashlib
import json
import os
import re
import struct
import subprocess
import sys
import uuid

# The packages whose versions make the release what it is: compilers, linker, runtime,
# and the tools that write the package and the archive.
TOOLCHAIN = [
    "gcc-mingw-w64-i686-posix", "g++-mingw-w64-i686-posix", "mingw-w64-i686-dev",
    "binutils-mingw-w64-i686", "cmake", "make", "wixl", "msitools", "libgcab-1.0-0",
    "osslsigncode", "zip", "faketime", "python3",
]

# How a linked file is named as a part of the runtime: by its file name, then by the
# package that holds it. Each part's licence is read from that package's copyright file.
RUNTIME_PARTS = [
    # (part, description, test on the file's name, package pattern)
    ("winpthreads", "MinGW-w64 winpthreads, the POSIX threads library",
     re.compile(r"^lib(win)?pthread\.a$"), re.compile(r"^mingw-w64-.*-dev$")),
    ("mingw-w64-crt", "MinGW-w64 runtime: start-up code, C runtime additions and import libraries",
     re.compile(r".*"), re.compile(r"^mingw-w64-.*-dev$")),
    ("libstdc++", "GCC runtime: the C++ standard library (libstdc++)",
     re.compile(r"^libstdc\+\+\.a$|^libsupc\+\+\.a$"), re.compile(r"^g\+\+-mingw-w64-")),
    ("libgcc", "GCC runtime: libgcc, libgcc_eh and the start and end objects",
     re.compile(r".*"), re.compile(r"^gcc-mingw-w64-")),
]
# The source folders of mingw-w64 whose licences apply to each part (Debian's
# machine-readable copyright file names its stanzas by them).
MINGW_SOURCES = {
    "mingw-w64-crt": ("*", "mingw-w64-crt/", "mingw-w64-headers/crt/"),
    "winpthreads": ("mingw-w64-libraries/winpthreads/",),
}
# Debian's licence short names and their SPDX identifiers; others become LicenseRef-.
SPDX_IDS = {
    "ZPL-2.1": "ZPL-2.1", "expat": "MIT", "BSD-3-clause": "BSD-3-Clause", "ISC": "ISC",
    "BSD-2-clause-NetBSD": "BSD-2-Clause-NetBSD", "LGPL-2.1+": "LGPL-2.1-or-later",
    "LGPL-2+": "LGPL-2.0-or-later", "GPL-2+": "GPL-2.0-or-later", "GPL-3+": "GPL-3.0-or-later",
}


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def package_version(pkg):
    return run("dpkg-query", "-W", "-f=${Version}", pkg).strip()


def package_arch(pkg):
    return run("dpkg-query", "-W", "-f=${Architecture}", pkg).strip()


def owner(path):
    out = run("dpkg-query", "-S", os.path.realpath(path))
    return out.split(":", 1)[0].split(",")[0].strip()


def linked_files(map_path):
    """The files of the system that the link took code from: library members that were
    included and object files that were loaded."""
    files = set()
    with open(map_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"^(/usr/\S+?\.a)\((.+?)\)", line)
            if m:
                files.add(os.path.normpath(m.group(1)))
                continue
            m = re.match(r"^LOAD (/usr/\S+\.o)$", line.strip())
            if m:
                files.add(os.path.normpath(m.group(1)))
    if not files:
        sys.exit(f"release_parts.py: {map_path} names no library the program was linked with")
    return sorted(files)


def parts(map_path):
    """{part: {"package", "version", "files", "description"}} of the linked runtime."""
    found = {}
    for path in linked_files(map_path):
        pkg, name = owner(path), os.path.basename(path)
        for part, description, name_test, pkg_test in RUNTIME_PARTS:
            if name_test.match(name) and pkg_test.match(pkg):
                p = found.setdefault(part, {"package": pkg, "description": description, "files": set()})
                if p["package"] != pkg:
                    sys.exit(f"release_parts.py: {part} comes from both {p['package']} and {pkg}")
                p["files"].add(name)
                break
        else:
            sys.exit(f"release_parts.py: {path} (from {pkg}) is linked in but is no known runtime part")
    for p in found.values():
        p["version"] = package_version(p["package"])
        p["files"] = sorted(p["files"])
    return dict(sorted(found.items()))


def copyright_file(pkg):
    path = f"/usr/share/doc/{pkg}/copyright"
    with open(path, encoding="utf-8") as f:
        return f.read()


def dep5_licences(text, prefixes):
    """The licences of the stanzas of a machine-readable copyright file whose Files
    start with one of the prefixes, in the order they first appear."""
    licences = []
    for stanza in re.split(r"\n\s*\n", text):
        files = re.search(r"^Files:(.*(?:\n[ \t].*)*)", stanza, re.M)
        lic = re.search(r"^License: *(.+)$", stanza, re.M)
        if not files or not lic:
            continue
        names = files.group(1).split()
        if any(n == p or (p.endswith("/") and n.startswith(p)) for n in names for p in prefixes):
            for one in re.split(r"\s+and\s+", lic.group(1).strip()):
                if one not in licences:
                    licences.append(one)
    return licences


def licence_expression(part, pkg):
    text = copyright_file(pkg)
    if part in MINGW_SOURCES:
        names = dep5_licences(text, MINGW_SOURCES[part])
        if not names:
            sys.exit(f"release_parts.py: no licence for {part} in {pkg}'s copyright file")
        ids = [SPDX_IDS.get(n, "LicenseRef-" + re.sub(r"[^A-Za-z0-9.-]", "-", n)) for n in names]
        return " AND ".join(ids)
    if "GCC RUNTIME LIBRARY EXCEPTION" in text and "Version 3.1" in text:
        return "GPL-3.0-or-later WITH GCC-exception-3.1"
    sys.exit(f"release_parts.py: {pkg}'s copyright file does not grant the GCC Runtime Library Exception 3.1")


def notices(map_path, out):
    ps = parts(map_path)
    by_package = {}
    for part, p in ps.items():
        by_package.setdefault(p["package"], []).append(part)
    lines = [
        "Third-party notices for Quillora",
        "",
        "quillora.exe is linked statically with the runtime parts listed here. Their",
        "licences ask that their notices go with every copy; they follow, as the Debian",
        "packages that the program was built with give them (/usr/share/doc/PACKAGE/copyright).",
        "",
    ]
    for part, p in ps.items():
        lines.append(f"  {part} {p['version']} (Debian package {p['package']}): {p['description']}")
        lines.append(f"      licence: {licence_expression(part, p['package'])}")
    for pkg, names in by_package.items():
        lines += ["", "=" * 78,
                  f"{', '.join(names)}: Debian package {pkg} {package_version(pkg)}, its copyright file",
                  "=" * 78, ""]
        lines += copyright_file(pkg).rstrip("\n").split("\n")
    with open(out, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 16), b""):
            h.update(block)
    return h.hexdigest()


def name_uuid(data):
    """An RFC 4122 version-5-shaped UUID from SHA-256 of data."""
    b = bytearray(hashlib.sha256(data).digest()[:16])
    b[6] = (b[6] & 0x0F) | 0x50
    b[8] = (b[8] & 0x3F) | 0x80
    return str(uuid.UUID(bytes=bytes(b)))


def debian_release():
    with open("/etc/debian_version") as f:
        return f.read().strip().split(".")[0]


def purl(pkg, version):
    v = version.replace("+", "%2B").replace("~", "%7E")
    return f"pkg:deb/debian/{pkg}@{v}?arch={package_arch(pkg)}&distro=debian-{debian_release()}"


def toolchain():
    return [(p, package_version(p)) for p in TOOLCHAIN]


def sbom(map_path, out, version, commit, epoch, files):
    import datetime
    stamp = datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    ps = parts(map_path)
    components = []
    for part, p in ps.items():
        components.append({
            "type": "library",
            "bom-ref": part,
            "name": part,
            "version": p["version"],
            "description": p["description"],
            "scope": "required",
            "supplier": {"name": "Debian"},
            "licenses": [{"expression": licence_expression(part, p["package"])}],
            "purl": purl(p["package"], p["version"]),
            "properties": [
                {"name": "quillora:debian-package", "value": p["package"]},
                {"name": "quillora:linked-files", "value": " ".join(p["files"])},
            ],
        })
    for path in files:
        components.append({
            "type": "file",
            "bom-ref": "file:" + os.path.basename(path),
            "name": os.path.basename(path),
            "scope": "excluded",
            "hashes": [{"alg": "SHA-256", "content": sha256(path)}],
            "properties": [{"name": "quillora:role", "value": "release file"}],
        })
    for pkg, v in toolchain():
        components.append({
            "type": "application",
            "bom-ref": "tool:" + pkg,
            "name": pkg,
            "version": v,
            "scope": "excluded",
            "supplier": {"name": "Debian"},
            "purl": purl(pkg, v),
            "properties": [{"name": "quillora:role", "value": "build tool"}],
        })
    doc = {
        "bomFormat": "CycloneDX",
        "specVersion": "1.5",
        "version": 1,
        "metadata": {
            "timestamp": stamp,
            "component": {
                "type": "application",
                "bom-ref": "quillora",
                "name": "Quillora",
                "version": version,
                "description": "Starts Microsoft Access on a chosen database.",
                "supplier": {"name": "Corvenna"},
                "publisher": "Corvenna",
                "properties": [{"name": "quillora:commit", "value": commit}],
            },
            "supplier": {"name": "Corvenna"},
        },
        "components": components,
        "dependencies": [
            {"ref": "quillora", "dependsOn": list(ps)},
        ] + [{"ref": part, "dependsOn": []} for part in ps],
    }
    body = json.dumps(doc, indent=2, sort_keys=True, ensure_ascii=False)
    doc["serialNumber"] = "urn:uuid:" + name_uuid(body.encode())
    with open(out, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=2, sort_keys=True, ensure_ascii=False) + "\n")


def exe_version(path):
    data = open(path, "rb").read()
    at = data.find(b"\xbd\x04\xef\xfe")
    if at < 0:
        sys.exit(f"release_parts.py: {path} has no version resource")
    ms, ls = struct.unpack_from("<II", data, at + 8)
    version = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    key = "Translation".encode("utf-16-le") + b"\0\0"
    t = data.find(key)
    if t < 0:
        sys.exit(f"release_parts.py: {path} has no Translation in its version resource")
    t += len(key)
    t += (-t) % 4  # the value is aligned to 32 bits
    (language,) = struct.unpack_from("<H", data, t)
    return version, language


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    cmd, args = argv[1], argv[2:]
    if cmd == "parts" and len(args) == 1:
        for part, p in parts(args[0]).items():
            print(part, p["version"], p["package"], licence_expression(part, p["package"]), sep="\t")
    elif cmd == "toolchain" and not args:
        for pkg, v in toolchain():
            print(pkg, v, sep="\t")
    elif cmd == "notices" and len(args) == 2:
        notices(*args)
    elif cmd == "sbom" and len(args) >= 8:
        map_path, out = args[0], args[1]
        opts, files, i = {}, [], 2
        while i < len(args):
            if args[i] in ("--version", "--commit", "--epoch"):
                opts[args[i][2:]] = args[i + 1]
                i += 2
            else:
                files.append(args[i])
                i += 1
        sbom(map_path, out, opts["version"], opts["commit"], opts["epoch"], files)
    elif cmd == "exe-version" and len(args) == 1:
        print(*exe_version(args[0]))
    elif cmd == "uuid" and len(args) == 1:
        print(name_uuid(open(args[0], "rb").read()).upper())
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
