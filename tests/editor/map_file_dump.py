"""Decodes a map file on its own, with python-lzo, and lists what it holds.

usage: map_file_dump.py MAPFILE

The file is a 4-byte little-endian payload length and an LZO1X stream. The listing has one
line per item: the header, the payload length, every cell record that is not empty (used 1,
tile sets 255, shapes -1, marker 0), then the links, monster sources and NPC sources with
all their fields, and the bytes left over. Texts are printed between single quotes.
Exit 0 on success, 1 on a malformed file, 77 when python-lzo is not installed.
"""
import struct
import sys

try:
    import lzo
except ImportError:
    print("python-lzo is not installed")
    sys.exit(77)

MAGIC = 0xABCDABCD
EMPTY_CELL = (1, 255, 255, 255, -1, -1, -1, 0)


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("read past the end at %d" % self.pos)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def text(self):
        n = self.u32()
        if n == 0:
            return ""
        raw = self.take(n)
        if raw[-1] != 0:
            raise ValueError("text without its zero byte")
        return raw[:-1].decode("latin-1")


def main():
    with open(sys.argv[1], "rb") as f:
        packed = f.read()
    length = struct.unpack("<I", packed[:4])[0]
    payload = lzo.decompress(packed[4:], False, length)
    if len(payload) != length:
        raise ValueError("unpacked %d bytes, declared %d" % (len(payload), length))
    r = Reader(payload)
    out = []
    magic = r.u32()
    version = r.i32()
    cells = r.u32()
    width = r.i32()
    reserved = r.i32()
    out.append("header magic=%#x version=%d cells=%d width=%d reserved=%d"
               % (magic, version, cells, width, reserved))
    out.append("payload %d" % length)
    for k in range(cells):
        used, t0, t1, t2, s0, s1, s2, marker = struct.unpack("<BBBBiiii", r.take(20))
        record = (used, t0, t1, t2, s0, s1, s2, marker)
        if record != EMPTY_CELL:
            out.append("cell %d %s" % (k, " ".join(str(v) for v in record)))
    count = r.u32()
    out.append("links %d" % count)
    for _ in range(count):
        index = r.u32()
        texts = [r.text() for _ in range(11)]
        ints = [r.i32() for _ in range(10)]
        out.append("link %d %s %s" % (index, " ".join("'%s'" % t for t in texts),
                                      " ".join(str(v) for v in ints)))
    count = r.u32()
    out.append("monsters %d" % count)
    for _ in range(count):
        index = r.u32()
        monster = r.text()
        out.append("monster %d '%s' %d" % (index, monster, r.i32()))
    count = r.u32()
    out.append("npcs %d" % count)
    for _ in range(count):
        col, row, role, anim = r.i32(), r.i32(), r.i32(), r.i32()
        out.append("npc %d %d %d %d '%s'" % (col, row, role, anim, r.text()))
    out.append("left %d" % (length - r.pos))
    print("\n".join(out))


if __name__ == "__main__":
    try:
        main()
    except (ValueError, struct.error, lzo.error) as error:
        print("malformed: %s" % error)
        sys.exit(1)
