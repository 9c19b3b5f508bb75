#!/usr/bin/python3
"""The release's parts list and notices, made from what the build used.

    release_parts.py parts MAP              the runtime parts linked into the program
    release_parts.py toolchain [LOCK]       the locked Debian packages: name, installed
                                            version, locked version
    release_parts.py environment [RECORDED] the packages recorded but not locked: name,
                                            installed version
    release_parts.py lock-check [LOCK]      each difference between the installed
                                            packages and the lock; status 1 if any
    release_parts.py lock-write TRACE OUTDIR LOCK RECORDED
                                            the lock and the recorded packages, from an
                                            strace log of a release build into OUTDIR
    release_parts.py sbom-compare BUILT GIVEN
                                            compares two parts lists: status 0 the same,
                                            4 they differ only in the versions of the
                                            build's packages (each named), 1 otherwise
    release_parts.py export COMMIT DEST     the commit's files, as committed, into DEST
    release_parts.py pe-signature EXE OUT   the Authenticode signature of a program
                                            (status 3: none; 1: not as signing makes it)
    release_parts.py signer SIGNATURE       checks a signature (PKCS#7, DER) and prints
                                            its signer's SHA-256 fingerprint, subject,
                                            digest algorithm and signed digest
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

# The toolchain lock: the Debian packages whose files decide the release's bytes, each at
# the version that built the release (scripts/toolchain-lock.sh writes it from a traced build).
LOCK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "toolchain.lock")
# The rest of the packages the build reads, which shape no byte: recorded, not locked.
RECORDED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "toolchain.recorded")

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
    name, _, arch = pkg.partition(":")
    arch = arch or package_arch(pkg)
    return f"pkg:deb/debian/{name}@{v}?arch={arch}&distro=debian-{debian_release()}"


def read_lock(path=LOCK):
    """[(package, version)] of the lock: one "package version" a line, # comments."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = line.split()
            if len(fields) != 2:
                sys.exit(f"release_parts.py: {path}:{n}: not 'package version': {line}")
            entries.append((fields[0], fields[1]))
    return entries


def read_recorded(path=RECORDED):
    """[package] that the build reads but that shape no byte: one a line, # comments."""
    names = []
    if not os.path.exists(path):
        return names
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if len(line.split()) != 1:
                sys.exit(f"release_parts.py: {path}:{n}: not one package name: {line}")
            names.append(line)
    return names


def installed_version(pkg):
    """The installed version of pkg (name or name:arch), or None."""
    r = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}\t${Version}\n", pkg],
                       capture_output=True, text=True)
    versions = [l.split("\t")[1] for l in r.stdout.splitlines() if l.startswith("ii")]
    return versions[0] if len(versions) == 1 else None


def toolchain(path=LOCK):
    """[(package, installed version or "", locked version)] of the lock."""
    return [(p, installed_version(p) or "", v) for p, v in read_lock(path)]


def environment(path=RECORDED):
    """[(package, installed version or "")] of the packages recorded but not locked."""
    return [(p, installed_version(p) or "") for p in read_recorded(path)]


def lock_differences(path=LOCK):
    out = []
    for pkg, have, want in toolchain(path):
        if have != want:
            out.append(f"{pkg}: the lock names {want}, this machine has {have or 'none installed'}")
    return out


# The packages that every program of the build runs on, and why they shape no byte of
# their own: their functions give the same results to every tool, and Debian 12 changes
# them only by fixes that keep those results. They are recorded, not locked.
BASE = {
    "libc6": "the C library and the dynamic loader, which every program of the build runs on",
    "libc-bin": "the C library's locale data (C.UTF-8), which every program of the build reads",
}


# Libraries that a process whose files reach the release loads for other work than
# writing those bytes, judged one by one from what the process writes with them.
LOADED_NOT_WRITING = {}
for reason, names in [
    ("a network, TLS or authentication library that cmake loads for downloads; the build "
     "downloads nothing", "libcurl4 libnghttp2-14 libssh2-1 librtmp1 libpsl5 libidn2-0 libunistring2 "
     "libgnutls30 libhogweed6 libnettle8 libgssapi-krb5-2 libkrb5-3 libk5crypto3 libkrb5support0 "
     "libkeyutils1 libcom-err2 libldap-2.5-0 libsasl2-2 libp11-kit0 libtasn1-6 libbrotli1"),
    ("an archive, hashing, event-loop or JSON library of cmake; the command lines and response "
     "files it writes for the build are text its own code composes from the commit's files",
     "libarchive13 librhash0 libuv1 libjsoncpp25 libbz2-1.0 liblz4-1 liblzma5"),
    ("sets a copied file's access rights, attributes or security context, not its bytes "
     "(cp, mv, sed)", "libacl1 libattr1 libselinux1 libpcre2-8-0"),
    ("a link-time-optimisation plugin in /usr/lib/bfd-plugins, or a library of one, that ar "
     "and ld load for LTO objects; the build makes none", "gcc-12 libllvm14 llvm-14-linker-tools "
     "libz3-4 libedit2 libtinfo6 libbsd0 libmd0"),
    ("a mount-table or type-system library that GLib loads with wixl", "libblkid1 libmount1 libffi8"),
    ("OpenSSL: it makes the throw-away key that msi.sh signs the package with to lay it out, "
     "a signature removed again before the package is written, and hashes for Python; a "
     "release's own signatures are removed before any comparison", "openssl libssl3"),
    ("a Python module library (hashes, JSON, XML, UUIDs) that release_parts.py imports for its "
     "other commands; the sources it exports and the notices it writes are its own text",
     "libpython3.11-stdlib libexpat1 libuuid1"),
]:
    for name in names.split():
        LOADED_NOT_WRITING[name] = reason


class Trace:
    """What each process of an strace log (-f -y; execve, open and rename calls, and the
    clones that make processes) executed, read and wrote. A process that executes another
    program starts anew: what it wrote before (a shell's redirection) counts as the new
    program's, what it read does not. Processes are numbered in the order they start, as
    the system reuses process ids."""

    call = re.compile(r'^(\d+) +(\w+)\((.*)\) += (-?\d+)(?:<([^>]*)>)?')

    def __init__(self, path):
        self.current = {}    # process id -> the process that has it now
        self.exe = {}        # process -> the program it runs
        self.reads = {}      # process -> files the program it runs executed or read
        self.writes = {}     # process -> files it opened to write
        self.parent = {}     # process -> the process that made it
        self.writers = {}    # file -> processes that wrote it
        self.renamed = {}    # file -> the files renamed to it
        self.started = 0
        pending = {}
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                m = re.match(r"^(\d+) +(.*) <unfinished \.\.\.>$", line)
                if m:
                    pending[m.group(1)] = m.group(2)
                    continue
                m = re.match(r"^(\d+) +<\.\.\. \w+ resumed>(.*)$", line)
                if m:
                    line = m.group(1) + " " + pending.pop(m.group(1), "") + m.group(2)
                m = self.call.match(line)
                if m:
                    pid = int(m.group(1))
                    if pid not in self.current:
                        self.started += 1
                        self.current[pid] = self.started
                    self.add(self.current[pid], m.group(2), m.group(3), int(m.group(4)), m.group(5))

    def add(self, proc, name, args, ret, ret_path):
        if ret < 0:
            return
        if name in ("clone", "clone3", "fork", "vfork"):
            if ret > 0:
                self.started += 1
                child = self.current[ret] = self.started
                self.parent[child] = proc
                self.exe[child] = self.exe.get(proc)
                self.reads[child] = set(self.reads.get(proc, ()))
            return
        if name == "execve":
            m = re.match(r'"([^"]*)"', args)
            if m:
                self.exe[proc] = m.group(1)
                self.reads[proc] = {m.group(1)}
            return
        if name in ("open", "openat", "openat2") and ret_path:
            if "O_DIRECTORY" in args:
                return
            if re.search(r"O_WRONLY|O_RDWR|O_CREAT", args):
                self.writes.setdefault(proc, set()).add(ret_path)
                self.writers.setdefault(ret_path, set()).add(proc)
            else:
                self.reads.setdefault(proc, set()).add(ret_path)
            return
        if name in ("rename", "renameat", "renameat2"):
            names = re.findall(r'(?:(?:AT_FDCWD|\d+)<([^>]*)>, )?"([^"]*)"', args)
            if len(names) >= 2:
                (d1, old), (d2, new) = names[0], names[1]
                old, new = os.path.join(d1 or "/", old), os.path.join(d2 or "/", new)
                self.renamed.setdefault(os.path.normpath(new), set()).add(os.path.normpath(old))

    def shaping(self, outputs):
        """{process: (file it wrote, output that file reaches)} of the processes whose
        written files reach the outputs, following files from reader to writer and
        renames back to the old name."""
        found = {}
        todo = [(os.path.normpath(o), os.path.basename(o)) for o in outputs]
        seen = set()
        while todo:
            path, output = todo.pop()
            if path in seen:
                continue
            seen.add(path)
            todo += [(old, output) for old in self.renamed.get(path, ())]
            for proc in self.writers.get(path, ()):
                if proc not in found:
                    found[proc] = (path, output)
                    todo += [(r, output) for r in self.reads.get(proc, ())]
        return found


def dpkg_owners():
    owner = {}
    info = "/var/lib/dpkg/info"
    for name in os.listdir(info):
        if name.endswith(".list"):
            with open(os.path.join(info, name), encoding="utf-8", errors="replace") as f:
                for line in f:
                    owner.setdefault(line.rstrip("\n"), name[:-5])
    return owner


def packages_of(owner, path):
    """The packages that hold path: the one of the name opened and the one of the file it
    leads to (a link such as /usr/bin/python3 belongs to one package, its target to
    another); /bin and /lib are /usr/bin and /usr/lib on Debian 12, and dpkg may know
    either name."""
    if path.startswith(("/etc/", "/proc/", "/sys/", "/dev/", "/tmp/")):
        return []
    found = []
    for name in (path, os.path.realpath(path)):
        for p in (name, "/usr" + name, re.sub(r"^/usr/", "/", name)):
            if p in owner:
                if owner[p] not in found:
                    found.append(owner[p])
                break
    return found


def classify(trace_path, outputs, owner=None):
    """({package: why it shapes bytes}, {package: why it is only recorded}) from an
    strace log of a release build whose outputs are the files given; owner maps a file
    to its package (dpkg's lists by default)."""
    trace = Trace(trace_path)
    owner = owner if owner is not None else dpkg_owners()
    shaping = trace.shaping(outputs)
    shapes, recorded, loaded = {}, {}, set()
    for proc in sorted(trace.reads):
        program = os.path.basename(trace.exe.get(proc) or "?")
        for path in sorted(trace.reads[proc]):
            if os.path.isdir(path):
                continue
            for pkg in packages_of(owner, path):
                base = BASE.get(pkg.split(":")[0])
                judged = LOADED_NOT_WRITING.get(pkg.split(":")[0])
                if proc in shaping and judged:
                    if pkg not in loaded:
                        loaded.add(pkg)
                        how = "run" if path == trace.exe.get(proc) else f"loaded by {program}"
                        recorded[pkg] = f"{path}, {how}: {judged}"
                elif proc in shaping and not base:
                    if pkg not in shapes:
                        written, output = shaping[proc]
                        how = f"{path}, read by {program}"
                        if os.path.basename(written) != output:
                            how += f", which wrote {os.path.basename(written)}"
                        shapes[pkg] = f"{how}; reaches {output}"
                elif pkg not in recorded:
                    recorded[pkg] = base or f"{path}, read by {program}"
    for pkg in shapes:
        recorded.pop(pkg, None)
    for pkg, why in recorded.items():
        if not BASE.get(pkg.split(":")[0]) and pkg not in loaded:
            recorded[pkg] = why + "; nothing it writes reaches the release"
    return shapes, recorded


def lock_write(trace, outdir, lock, recorded_path):
    """The lock and the recorded list from an strace log of a release build into outdir:
    the packages whose files are read or run by a process whose written files reach the
    package or the zip (and so the program), at their installed versions; the rest of
    the packages the build reads are recorded, by name. A locked version that Debian 12
    itself does not serve (a backport, or one the archive no longer has) is refused."""
    outputs = [os.path.join(outdir, n) for n in os.listdir(outdir) if n.endswith((".msi", ".zip"))]
    if len(outputs) != 2:
        sys.exit(f"release_parts.py: {outdir} holds no package and zip")
    shapes, recorded = classify(trace, outputs)
    if not shapes:
        sys.exit(f"release_parts.py: {trace} names no file of an installed package that reaches the release")
    lines, refused = [], []
    for pkg in sorted(shapes):
        v = installed_version(pkg)
        served = run("apt-cache", "madison", pkg.split(":")[0])
        suites = [l.split("|")[2].strip() for l in served.splitlines()
                  if l.count("|") >= 2 and l.split("|")[1].strip() == v]
        if not suites:
            refused.append(f"{pkg} {v}: the Debian archive (as apt knows it) does not serve this version")
        elif all("backports" in s for s in suites):
            refused.append(f"{pkg} {v}: a backport; install Debian 12's own version")
        lines.append(f"{pkg} {v}  # {shapes[pkg]}")
    if refused:
        sys.exit("release_parts.py: not written; these versions are not Debian 12's own:\n  " + "\n  ".join(refused))
    with open(lock, "w", encoding="utf-8") as f:
        f.write("# The toolchain lock: the Debian 12 packages whose files decide the bytes of the\n"
                "# program, the package or the zip, at the versions that built the release. Each\n"
                "# line says how: a file of the package that a process read or ran whose written\n"
                "# files reach the release. scripts/toolchain-lock.sh writes it from a traced build;\n"
                "# a release build asks the set-up for these versions; verify-release.sh names\n"
                "# each that differs. One package (name:arch for a library) and version a line.\n")
        f.write("\n".join(lines) + "\n")
    with open(recorded_path, "w", encoding="utf-8") as f:
        f.write("# The rest of the Debian packages a release build reads: recorded with their\n"
                "# versions in the parts list, not locked, as no file of theirs reaches the\n"
                "# release. scripts/toolchain-lock.sh writes it with the lock.\n")
        f.write("\n".join(f"{p}  # {recorded[p]}" for p in sorted(recorded)) + "\n")
    print("Shape the release's bytes (locked):")
    for line in lines:
        print("  " + line.replace("  # ", ": ", 1))
    print("Only recorded:")
    for p in sorted(recorded):
        print(f"  {p}: {recorded[p]}")


def export(commit, dest):
    """Writes the files of commit into dest exactly as committed: the blobs themselves,
    with no line-end conversion, filter or attribute of the checkout or its settings."""
    listing = subprocess.run(["git", "ls-tree", "-r", "-z", "--full-tree", commit],
                             check=True, capture_output=True).stdout
    entries = []
    for item in listing.split(b"\0"):
        if not item:
            continue
        meta, path = item.split(b"\t", 1)
        mode, kind, sha = meta.split(b" ")
        if kind != b"blob":
            sys.exit(f"release_parts.py: {path.decode()} is a {kind.decode()}, which a release cannot export")
        entries.append((mode.decode(), sha, path.decode("utf-8", "surrogateescape")))
    batch = subprocess.Popen(["git", "cat-file", "--batch"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    for mode, sha, path in entries:
        batch.stdin.write(sha + b"\n")
        batch.stdin.flush()
        header = batch.stdout.readline().split()
        data = batch.stdout.read(int(header[2]))
        batch.stdout.read(1)
        target = os.path.join(dest, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if mode == "120000":
            os.symlink(data, target)
            continue
        with open(target, "wb") as f:
            f.write(data)
        os.chmod(target, 0o755 if mode == "100755" else 0o644)
    batch.stdin.close()
    if batch.wait() != 0:
        sys.exit("release_parts.py: git cat-file failed")


# Authenticode signatures. A signature is a PKCS#7 SignedData in DER; these read just
# enough of it to name its signer and check what it signs.

def der(data, at):
    """(tag, start of the contents, end of the element) of the DER element at data[at]."""
    if at + 2 > len(data):
        raise ValueError("truncated")
    tag, first = data[at], data[at + 1]
    at += 2
    if first < 0x80:
        length = first
    else:
        n = first & 0x7F
        if n == 0 or n > 4 or at + n > len(data):
            raise ValueError("bad length")
        length = int.from_bytes(data[at:at + n], "big")
        at += n
    if at + length > len(data):
        raise ValueError("truncated")
    return tag, at, at + length


def der_children(data, start, end):
    out = []
    while start < end:
        tag, cs, ce = der(data, start)
        out.append((tag, start, cs, ce))
        start = ce
    return out


def oid(data, cs, ce):
    b = data[cs:ce]
    parts = [b[0] // 40, b[0] % 40]
    v = 0
    for x in b[1:]:
        v = (v << 7) | (x & 0x7F)
        if not x & 0x80:
            parts.append(v)
            v = 0
    return ".".join(map(str, parts))


DIGESTS = {"1.3.14.3.2.26": "sha1", "2.16.840.1.101.3.4.2.1": "sha256",
           "2.16.840.1.101.3.4.2.2": "sha384", "2.16.840.1.101.3.4.2.3": "sha512"}


def pe_signature(path, out):
    """Writes the signature of the program at path to out. Exit status 3 when it has
    none, 1 when its certificate table holds anything but one signature as signing
    writes it: the PKCS#7 data, zero bytes to the next multiple of eight, at the end of
    the file."""
    d = open(path, "rb").read()
    try:
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise ValueError
        magic = struct.unpack_from("<H", d, pe + 24)[0]
        entry = pe + 24 + {0x10B: 96, 0x20B: 112}[magic] + 4 * 8
        at, size = struct.unpack_from("<II", d, entry)
    except (struct.error, KeyError, ValueError):
        sys.exit(f"release_parts.py: {path} is not a Windows program")
    if at == 0 and size == 0:
        sys.exit(3)
    problems = []
    if at + size != len(d):
        problems.append(f"the certificate table ({size} bytes at {at}) does not end the file ({len(d)} bytes)")
    if at + 8 > len(d):
        sys.exit(f"release_parts.py: {path}: the certificate table lies outside the file")
    length, revision, kind = struct.unpack_from("<IHH", d, at)
    if (revision, kind) != (0x0200, 2):
        problems.append(f"its certificate is not a PKCS#7 signature (revision {revision:#x}, type {kind})")
    try:
        _, _, end = der(d, at + 8)
    except ValueError:
        sys.exit(f"release_parts.py: {path}: the certificate table holds no readable signature")
    signature = d[at + 8:end]
    padded = 8 + len(signature) + (-len(signature)) % 8
    if length != padded or size != padded or any(d[end:at + size]):
        problems.append(f"its certificate table holds {size - 8 - len(signature)} bytes beyond the "
                        f"signature's {len(signature)} (signing leaves {padded - 8 - len(signature)}, all zero)")
    with open(out, "wb") as f:
        f.write(signature)
    if problems:
        sys.exit("; ".join(problems))


def signer(path):
    """Checks the signature in path and returns (fingerprint, subject, digest algorithm,
    signed digest). Checked: it is one DER PKCS#7 SignedData with nothing after it, its
    signer's certificate is among its certificates, the signed attributes' message digest
    is the digest of the signed content, and the signer's key made the signature over
    them. Which file digest it signs is returned for the caller to compare."""
    d = open(path, "rb").read()
    try:
        tag, cs, ce = der(d, 0)
        if ce != len(d):
            return None, f"{len(d) - ce} bytes follow the signature"
        ci = der_children(d, cs, ce)
        if oid(d, ci[0][2], ci[0][3]) != "1.2.840.113549.1.7.2":
            return None, "not a PKCS#7 SignedData"
        _, sd_s, sd_e = der(d, ci[1][2])
        sd = der_children(d, sd_s, sd_e)
        content = der_children(d, sd[2][2], sd[2][3])
        if oid(d, content[0][2], content[0][3]) != "1.3.6.1.4.1.311.2.1.4":
            return None, "it signs no Authenticode content"
        _, ind_s, ind_e = der(d, content[1][2])
        indirect = der_children(d, ind_s, ind_e)
        digest_info = der_children(d, indirect[1][2], indirect[1][3])
        file_alg = DIGESTS.get(oid(d, *der(d, digest_info[0][2])[1:]))
        file_digest = d[digest_info[1][2]:digest_info[1][3]].hex()
        certs = [(d[s:e], s) for t, s, _, e in der_children(d, sd[3][2], sd[3][3])] if sd[3][0] == 0xA0 else []
        infos = der_children(d, sd[-1][2], sd[-1][3])
        if len(infos) != 1:
            return None, f"{len(infos)} signers; one is expected"
        si = der_children(d, infos[0][2], infos[0][3])
        issuer_serial = der_children(d, si[1][2], si[1][3])
        issuer = d[issuer_serial[0][1]:issuer_serial[0][3]]
        serial = d[issuer_serial[1][1]:issuer_serial[1][3]]
        alg = DIGESTS.get(oid(d, *der(d, si[2][2])[1:]))
        if si[3][0] != 0xA0:
            return None, "the signature has no signed attributes"
        attrs = b"\x31" + d[si[3][1] + 1:si[3][3]]
        message_digest = None
        for _, s, a_s, a_e in der_children(d, si[3][2], si[3][3]):
            a = der_children(d, a_s, a_e)
            if oid(d, a[0][2], a[0][3]) == "1.2.840.113549.1.9.4":
                v = der_children(d, a[1][2], a[1][3])[0]
                message_digest = d[v[2]:v[3]]
        sig_value = d[si[5][2]:si[5][3]]
        cert = None
        for c, _ in certs:
            tbs = der_children(c, *der(c, 0)[1:])[0]
            fields = der_children(c, tbs[2], tbs[3])
            if fields[0][0] == 0xA0:
                fields = fields[1:]
            if c[fields[0][1]:fields[0][3]] == serial and c[fields[2][1]:fields[2][3]] == issuer:
                cert = c
    except (ValueError, IndexError):
        return None, "not a readable PKCS#7 signature"
    if not alg or not file_alg:
        return None, "a digest algorithm other than SHA-1 or SHA-2"
    if cert is None:
        return None, "its signer's certificate is not in it"
    content_value = d[ind_s:ind_e]
    if message_digest != hashlib.new(alg, content_value).digest():
        return None, "its signed attributes do not name the digest of what it signs"
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        open(os.path.join(tmp, "cert.der"), "wb").write(cert)
        open(os.path.join(tmp, "attrs"), "wb").write(attrs)
        open(os.path.join(tmp, "sig"), "wb").write(sig_value)
        key = subprocess.run(["openssl", "x509", "-inform", "DER", "-in", os.path.join(tmp, "cert.der"),
                              "-pubkey", "-noout", "-out", os.path.join(tmp, "key.pem")], capture_output=True)
        ok = key.returncode == 0 and subprocess.run(
            ["openssl", "dgst", "-" + alg, "-verify", os.path.join(tmp, "key.pem"),
             "-signature", os.path.join(tmp, "sig"), os.path.join(tmp, "attrs")],
            capture_output=True).returncode == 0
        subject = subprocess.run(["openssl", "x509", "-inform", "DER", "-in", os.path.join(tmp, "cert.der"),
                                  "-noout", "-subject", "-nameopt", "utf8,sep_comma_plus_space,space_eq"],
                                 capture_output=True, text=True).stdout.strip()
    if not ok:
        return None, "its signer's key did not make it"
    fingerprint = ":".join(f"{b:02X}" for b in hashlib.sha256(cert).digest())
    return (fingerprint, re.sub(r"^subject=", "", subject), file_alg, file_digest), None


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
    # The build's packages: the locked ones, which decide the bytes, and the recorded
    # ones, which do not; a package this machine lacks is named without a version.
    tools = [(pkg, v, [{"name": "quillora:role", "value": "build tool"},
                       {"name": "quillora:locked-version", "value": locked}])
             for pkg, v, locked in toolchain()]
    tools += [(pkg, v, [{"name": "quillora:role", "value": "build environment"}])
              for pkg, v in environment()]
    for pkg, v, props in tools:
        c = {
            "type": "application",
            "bom-ref": "tool:" + pkg,
            "name": pkg,
            "version": v,
            "scope": "excluded",
            "supplier": {"name": "Debian"},
            "properties": props,
        }
        if v:
            c["purl"] = purl(pkg, v)
        components.append(c)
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
                "properties": [{"name": "quillora:commit", "value": commit},
                               {"name": "quillora:toolchain-lock", "value": sha256(LOCK)}],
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


def sbom_compare(built, given):
    """0 when the parts lists are the same; 4 when they differ only in the versions of
    the build's packages, which are printed (package, its role, the given version, the
    built one); 1 otherwise."""
    def load(path):
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
            return text, json.loads(text)
        except (OSError, ValueError):
            return None, None
    built_text, a = load(built)
    given_text, b = load(given)
    if built_text is not None and built_text == given_text:
        return 0
    if not isinstance(a, dict) or not isinstance(b, dict):
        return 1

    def tools(doc):
        found = {}
        for c in doc.get("components", []) if isinstance(doc.get("components"), list) else []:
            if not isinstance(c, dict):
                continue
            props = {p.get("name"): p.get("value") for p in c.get("properties", []) if isinstance(p, dict)}
            if props.get("quillora:role") in ("build tool", "build environment"):
                found[c.get("name")] = (props["quillora:role"], c.get("version", ""))
                c.pop("version", None)
                c.pop("purl", None)
        doc.pop("serialNumber", None)
        return found
    ta, tb = tools(a), tools(b)
    # Written as sbom writes it, so that only what is left is compared.
    if json.dumps(a, sort_keys=True) != json.dumps(b, sort_keys=True) or set(ta) != set(tb):
        return 1
    for name in sorted(ta):
        if ta[name] != tb[name]:
            print(name, ta[name][0], tb[name][1] or "-", ta[name][1] or "-", sep="\t")
    return 4


def exe_version(path):
    data = open(path, "rb").read()
    # The record after the key and its padding: the signature's bytes alone also stand
    # in the program's code, which checks them.
    key = "VS_VERSION_INFO\0".encode("utf-16-le") + b"\0\0"
    at = data.find(key + b"\xbd\x04\xef\xfe")
    if at < 0:
        sys.exit(f"release_parts.py: {path} has no version resource")
    at += len(key)
    ms, ls = struct.unpack_from("<II", data, at + 8)
    version = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    key = "Translation".encode("utf-16-le") + b"\0\0"
    t = data.find(key, at)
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
    elif cmd == "toolchain" and len(args) <= 1:
        for pkg, v, locked in toolchain(*args):
            print(pkg, v, locked, sep="\t")
    elif cmd == "environment" and len(args) <= 1:
        for pkg, v in environment(*args):
            print(pkg, v, sep="\t")
    elif cmd == "lock-check" and len(args) <= 1:
        differences = lock_differences(*args)
        for line in differences:
            print(line)
        sys.exit(1 if differences else 0)
    elif cmd == "lock-write" and len(args) == 4:
        lock_write(*args)
    elif cmd == "export" and len(args) == 2:
        export(*args)
    elif cmd == "pe-signature" and len(args) == 2:
        pe_signature(*args)
    elif cmd == "signer" and len(args) == 1:
        info, problem = signer(args[0])
        if problem:
            sys.exit(problem)
        print(*info, sep="\t")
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
    elif cmd == "sbom-compare" and len(args) == 2:
        sys.exit(sbom_compare(*args))
    elif cmd == "exe-version" and len(args) == 1:
        print(*exe_version(args[0]))
    elif cmd == "uuid" and len(args) == 1:
        print(name_uuid(open(args[0], "rb").read()).upper())
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
