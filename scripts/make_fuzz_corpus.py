#!/usr/bin/env python3
"""Seed corpora of the fuzz targets: the sample book's data.dat and maps, the
program's own letter texts, small metafiles and pictures of every format read,
and the regression inputs. Usage: make_fuzz_corpus.py OUTDIR [VANTREL_CLI]
(with the command-line tool, JPEG, WebP and TIFF seeds are converted too)."""

import pathlib
import re
import shutil
import struct
import subprocess
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
BOOK = ROOT / "samples" / "book"
REGRESSIONS = ROOT / "tests" / "data" / "regressions" / "pictures"


def write(folder, name, data):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def c_string(source, name):
    match = re.search(name + r' = "([^"]*)"', (ROOT / source).read_text())
    return match.group(1).encode()


# --- data.dat ---------------------------------------------------------------

def fingerprints(out):
    data = (BOOK / "data.dat").read_bytes()
    write(out, "book", data)
    write(out, "upper", data.upper())
    write(out, "prefixed", b" ".join(b"0x" + v for v in data.split()))
    write(out, "signed-cut", b"-1 +ff\t\n" + data[: len(data) // 3])
    write(out, "bad", b"12 34 zz 56")


# --- letter texts: key, line break, text -----------------------------------

def texts(out):
    key = c_string("special/texts.cpp", "kDefaultTextKey")
    letters = re.findall(r'"([A-P]{32})"', (ROOT / "special" / "texts.cpp").read_text())
    for i, text in enumerate(letters):
        write(out, f"shipped{i}", key + b"\n" + text.encode())
    write(out, "plain", b"other key 13\nhelp/index.html")
    write(out, "nokey", b"ABCDEFGHIJKLMNOPABCDEFGHIJKLMNOP")


# --- map files: page byte, then the file ------------------------------------

def maps(out):
    for path in sorted(BOOK.glob("map*.dat")):
        number = int(path.stem[3:]) - 1
        write(out, path.stem, bytes([number]) + path.read_bytes())


# --- metafiles ---------------------------------------------------------------

def emf_record(kind, payload):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf(records, hm=(1270, 635), description=""):
    body = b"".join(records) + emf_record(14, struct.pack("<III", 0, 16, 20))
    desc = description.encode("utf-16-le")
    header_size = 108 + len(desc) + (-len(desc)) % 4
    header = struct.pack("<II", 1, header_size)
    header += struct.pack("<4i", 0, 0, 47, 23) + struct.pack("<4i", 0, 0, *hm)
    header += struct.pack("<IIIIHH", 0x464D4520, 0x10000, header_size + len(body),
                          len(records) + 2, 3, 0)
    header += struct.pack("<III", len(desc) // 2, 108 if desc else 0, 0)
    header += struct.pack("<4i", 960, 960, 254, 254)
    header += struct.pack("<III", 0, 0, 0) + struct.pack("<II", 254000, 254000)
    header += desc + b"\0" * ((-len(desc)) % 4)
    return header + body


def emf_shapes():
    return [
        emf_record(39, struct.pack("<IIII", 1, 0, 0x0000FF, 0)),   # red brush
        emf_record(37, struct.pack("<I", 1)),
        emf_record(43, struct.pack("<4i", 0, 0, 24, 24)),          # rectangle
        emf_record(42, struct.pack("<4i", 24, 0, 48, 24)),         # ellipse
    ]


def emf_text():
    text = "Ab".encode("utf-16-le")
    emr = struct.pack("<4iIff", 0, 0, 48, 24, 1, 1.0, 1.0)
    emr += struct.pack("<ii", 2, 2) + struct.pack("<III4iI", 2, 76, 0, 0, 0, 48, 24, 80)
    emr += text + struct.pack("<ii", 8, 8)
    return emf_record(84, emr)


def emf_bitmap():
    dib = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0)
    bits = b"\x00\x00\xff\x00\xff\x00\x00\x00" + b"\xff\x00\x00\xff\xff\xff\x00\x00"
    head = struct.pack("<4i", 0, 0, 47, 23) + struct.pack("<iiiiiiII", 0, 0, 0, 0, 2, 2, 80, 40)
    head += struct.pack("<IIIIii", 80 + 40, len(bits), 0, 0xCC0020, 48, 24)
    return emf_record(81, head + dib + bits)


def emf_plus():
    plus = struct.pack("<HHII", 0x4001, 1, 28, 16) + struct.pack("<IIII", 0xDBC01002, 0, 96, 96)
    return emf_record(70, struct.pack("<II", 4 + len(plus), 0x2B464D45) + plus)


def wmf_record(function, *params):
    return struct.pack("<IH", 3 + len(params), function) + struct.pack(f"<{len(params)}H", *params)


def wmf(records, placeable=True):
    records = records + [wmf_record(0)]
    body = b"".join(records)
    largest = max(len(r) // 2 for r in records)
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(body)) // 2, 4, largest, 0)
    if not placeable:
        return header + body
    box = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, 48, 24, 96, 0)
    checksum = 0
    for i in range(0, 20, 2):
        checksum ^= struct.unpack("<H", box[i:i + 2])[0]
    return box + struct.pack("<H", checksum) + header + body


def wmf_shapes():
    return [
        wmf_record(0x020B, 0, 0), wmf_record(0x020C, 24, 48),
        wmf_record(0x02FC, 0, 0x00FF, 0, 0), wmf_record(0x012D, 0),
        wmf_record(0x041B, 24, 24, 0, 0), wmf_record(0x0418, 24, 48, 0, 24),
    ]


def wmf_text():
    return [wmf_record(0x0521, 2, *struct.unpack("<H", b"Ab"), 4, 4)]


def wmf_bitmap():
    # DIBSTRETCHBLT of a 2 x 2 bitmap of 24 bits.
    dib = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0)
    bits = b"\x00\x00\xff\x00\xff\x00\x00\x00" + b"\xff\x00\x00\xff\xff\xff\x00\x00"
    body = struct.pack("<I8h", 0xCC0020, 2, 2, 0, 0, 24, 48, 0, 0) + dib + bits
    return [wmf_record(0x0B41, *struct.unpack(f"<{len(body) // 2}H", body))]


def metafiles(out):
    write(out, "shapes.emf", emf(emf_shapes()))
    write(out, "described.emf", emf(emf_shapes(), description="Vantrel\0seed\0"))
    write(out, "text.emf", emf([emf_text()]))
    write(out, "bitmap.emf", emf([emf_bitmap()]))
    write(out, "plus.emf", emf([emf_plus()] + emf_shapes()))
    write(out, "shapes.wmf", wmf(wmf_shapes()))
    write(out, "bare.wmf", wmf(wmf_shapes(), placeable=False))
    write(out, "text.wmf", wmf(wmf_shapes() + wmf_text()))
    write(out, "bitmap.wmf", wmf(wmf_shapes() + wmf_bitmap()))
    for path in list(REGRESSIONS.glob("*.emf")) + list(REGRESSIONS.glob("*.wmf")):
        write(out, path.name, path.read_bytes())


# --- pictures ---------------------------------------------------------------

def png(width, height, colour_type=2, depth=8):
    channels = {0: 1, 2: 3, 6: 4}[colour_type]
    rows = b"".join(b"\0" + bytes((x * 40 + y * 90 + c * 70) % 256
                                  for x in range(width) for c in range(channels))
                    for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def bmp(width, height):
    stride = (width * 3 + 3) & ~3
    pixels = b"".join(bytes((x * 50 + c * 80 + y * 30) % 256 for x in range(width) for c in range(3))
                      + b"\0" * (stride - width * 3) for y in range(height))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54) + info + pixels


def tiff(width, height):
    pixels = bytes((i * 37) % 256 for i in range(width * height * 3))
    entries = [(256, 3, 1, width), (257, 3, 1, height), (258, 3, 1, 8), (259, 3, 1, 1),
               (262, 3, 1, 2), (273, 4, 1, 8), (277, 3, 1, 3), (278, 3, 1, height),
               (279, 4, 1, len(pixels))]
    ifd_at = 8 + len(pixels)
    ifd = struct.pack("<H", len(entries)) + b"".join(
        struct.pack("<HHII", tag, kind, count, value) for tag, kind, count, value in entries)
    return b"II*\0" + struct.pack("<I", ifd_at) + pixels + ifd + b"\0\0\0\0"


def gif():
    # 2 x 2, clear code before every pixel so codes stay 3 bits wide.
    palette = b"\xff\x00\x00\x00\x00\xff\x00\xff\x00\xff\xff\xff"
    codes = [4, 0, 4, 1, 4, 2, 4, 3, 5]
    bits = "".join(format(c, "03b")[::-1] for c in codes)
    data = bytes(sum(int(b) << k for k, b in enumerate(bits[i:i + 8]))
                 for i in range(0, len(bits), 8))
    return (b"GIF89a" + struct.pack("<HHBBB", 2, 2, 0x81, 0, 0) + palette
            + b"," + struct.pack("<HHHHB", 0, 0, 2, 2, 0) + b"\x02"
            + bytes([len(data)]) + data + b"\0;")


def ico(image, width, height):
    return (struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32,
                                                        len(image), 22) + image)


def pictures(out, cli):
    small = png(3, 2)
    write(out, "rgb.png", small)
    write(out, "rgba.png", png(2, 2, 6))
    write(out, "grey16.png", png(2, 3, 0, 16))
    write(out, "small.bmp", bmp(3, 2))
    write(out, "small.tif", tiff(2, 2))
    write(out, "small.gif", gif())
    write(out, "png.ico", ico(png(4, 4, 6), 4, 4))
    write(out, "p6.ppm", b"P6\n3 2\n255\n" + bytes(range(18)))
    write(out, "p5.pgm", b"P5 2 2 255 " + bytes([0, 80, 160, 240]))
    write(out, "p4.pbm", b"P4\n8 2\n" + b"\xa5\x5a")
    write(out, "p3.ppm", b"P3\n1 1\n255\n255 0 0\n")
    if (BOOK / "plate01.png").exists():
        write(out, "plate01.png", (BOOK / "plate01.png").read_bytes())
    for path in REGRESSIONS.iterdir():
        if path.suffix != ".md":
            write(out, path.name, path.read_bytes())
    if cli:
        # Formats this script does not write itself, converted by the program.
        for suffix in ("jpg", "webp", "ico"):
            target = out / f"converted.{suffix}"
            subprocess.run([cli, "read", str(out / "rgb.png"), "-o", str(target)],
                           check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    cli = sys.argv[2] if len(sys.argv) > 2 else None
    if out.exists():
        shutil.rmtree(out)
    fingerprints(out / "fuzz_fingerprints")
    texts(out / "fuzz_texts")
    maps(out / "fuzz_mapfile")
    metafiles(out / "fuzz_metafile")
    pictures(out / "fuzz_picture", cli)


if __name__ == "__main__":
    main()
