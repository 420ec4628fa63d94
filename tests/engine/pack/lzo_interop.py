"""Cross-checks our compressed files against LZO1X decoders and encoders we did not write.

usage: lzo_interop.py PAYLOAD OURS OUT_PREFIX
  PAYLOAD     the raw bytes our CompressedFile packed
  OURS        the file our CompressedFile wrote (4-byte LE length + LZO1X stream)
  OUT_PREFIX  where to write files for our reader: OUT_PREFIX.lzo1, .lzo9 (python-lzo at
              levels 1 and 9) and .literal (a literal-only stream built here)

Our file is decoded twice: by python-lzo (liblzo2) and by a small decoder written here from
the LZO1X instruction format, so a fault shared with liblzo2 would still show.
Exit 0 on success, 1 on a mismatch, 77 when python-lzo is not installed.
"""
import struct
import sys

try:
    import lzo
except ImportError:
    print("python-lzo is not installed")
    sys.exit(77)


def read_length(data, pos, base):
    """An extended length: zero bytes add 255 each, the first non-zero byte ends it."""
    extra = 0
    while data[pos] == 0:
        extra += 255
        pos += 1
    return base + extra + data[pos], pos + 1


def lzo1x_decode(data):
    out = bytearray()
    pos = 0
    state = 0

    def copy_match(distance, length):
        if distance > len(out):
            raise ValueError("match before start")
        start = len(out) - distance
        for i in range(length):
            out.append(out[start + i])

    if data[0] > 17:
        run = data[0] - 17
        out += data[1:1 + run]
        pos = 1 + run
        state = run if run < 4 else 4
    while True:
        t = data[pos]
        pos += 1
        if t < 16:
            if state == 0:
                if t == 0:
                    run, pos = read_length(data, pos, 15)
                else:
                    run = t
                run += 3
                out += data[pos:pos + run]
                pos += run
                state = 4
                continue
            h = data[pos]
            pos += 1
            if state < 4:
                copy_match((h << 2) + ((t >> 2) & 3) + 1, 2)
            else:
                copy_match((h << 2) + ((t >> 2) & 3) + 2049, 3)
            trailing = t & 3
        elif t < 32:
            length = t & 7
            if length == 0:
                length, pos = read_length(data, pos, 7)
            word = data[pos] | data[pos + 1] << 8
            pos += 2
            distance = 16384 + ((t & 8) << 11) + (word >> 2)
            if distance == 16384:
                return bytes(out), pos
            copy_match(distance, length + 2)
            trailing = word & 3
        elif t < 64:
            length = t & 31
            if length == 0:
                length, pos = read_length(data, pos, 31)
            word = data[pos] | data[pos + 1] << 8
            pos += 2
            copy_match((word >> 2) + 1, length + 2)
            trailing = word & 3
        else:
            h = data[pos]
            pos += 1
            length = 3 + ((t >> 5) & 1) if t < 128 else 5 + ((t >> 5) & 3)
            copy_match((h << 3) + ((t >> 2) & 7) + 1, length)
            trailing = t & 3
        out += data[pos:pos + trailing]
        pos += trailing
        state = trailing


def literal_only_stream(payload):
    """A valid LZO1X stream of one literal run and the end marker."""
    n = len(payload)
    if n == 0:
        head = b""
    elif n < 4:
        head = bytes([17 + n])
    elif n <= 18:
        head = bytes([n - 3])
    else:
        rest = n - 18
        zeros = (rest - 1) // 255
        head = bytes([0]) + bytes(zeros) + bytes([rest - 255 * zeros])
    return head + payload + b"\x11\x00\x00"


def main():
    payload_path, ours_path, prefix = sys.argv[1:4]
    payload = open(payload_path, "rb").read()
    ours = open(ours_path, "rb").read()
    (declared,) = struct.unpack("<I", ours[:4])
    if declared != len(payload):
        print("declared length %d, payload %d" % (declared, len(payload)))
        return 1
    by_liblzo = lzo.decompress(ours[4:], False, declared)
    if by_liblzo != payload:
        print("python-lzo decodes our file differently")
        return 1
    by_hand, used = lzo1x_decode(ours[4:])
    if by_hand != payload or used != len(ours) - 4:
        print("the independent decoder decodes our file differently")
        return 1
    header = struct.pack("<I", len(payload))
    for level in (1, 9):
        with open("%s.lzo%d" % (prefix, level), "wb") as f:
            f.write(header + lzo.compress(payload, level, False))
    with open(prefix + ".literal", "wb") as f:
        f.write(header + literal_only_stream(payload))
    return 0


if __name__ == "__main__":
    sys.exit(main())
