#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The seeds come from the tables of the unit tests (the first string of every
table row), the panel's initial texts and a few hand-made shapes. Each file is
named by the SHA-1 of its content, as libFuzzer names what it finds, so running
this again rewrites the same files.
"""
import hashlib
import pathlib
import re
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"

# The first C string literal of a table row: a line that starts with {"...".
ROW = re.compile(r'^\s*\{\s*"((?:[^"\\]|\\.)*)"')


def c_string(text):
    """The bytes of a C string literal body (octal escapes are not used)."""
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        nxt = text[i + 1]
        if nxt == "x":
            m = re.match(r"[0-9a-fA-F]+", text[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        else:
            out += {"n": b"\n", "t": b"\t", "\\": b"\\", '"': b'"', "0": b"\0"}.get(nxt, nxt.encode())
            i += 2
    return bytes(out)


def table_strings(*paths):
    found = []
    for path in paths:
        for line in (ROOT / path).read_text(encoding="utf-8").splitlines():
            m = ROW.match(line)
            if m:
                found.append(c_string(m.group(1)))
    return found


def write(target, seeds):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for seed in dict.fromkeys(seeds):  # unique, in order
        (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)
    print(f"{target}: {len(set(seeds))} seeds")


DEFAULT_FORMULAS = [b"2*sin(r)*(4+2*cos(s))", b"r/2*cos(r)*(4+2*cos(s))", b"2*sin(s)"]

HAND_MADE_FORMULAS = [
    b"0.9999999999^2000000000", b"(-1)^2000000001", b"1.0000001^2000000000",
    b"(fa(12))^(fa(12))", b"0^(-1)", b"2^(1e10)", b"exp(1000)", b"1e400+r",
    b"(" * 200 + b"r" + b")" * 200, b"(" * 260, b")" * 40 + b"(" * 40,
    b"+".join(str(i).encode() for i in range(120)),
    b"sin(" * 250 + b"r" + b")" * 250,
    b"r\x00s", b"\x01\x02\x7f", b"\xff\xfe\xc7\xc8\xd3", b"\xc3\xa9r", b"r\tr",
    b"arcsin(arccos(arctan(abs(sqr(sqrt(ln(exp(tan(cos(sin(fa(3))))))))))))",
    b"-(-(-r))", b"2*-3", b"s+r", b"(s*n)", b"(SLSNL)", b"pi*e*x*y*z*t*j*c*n",
    b"(1+r/1e9)^2000+(1+s/1e9)^2000-r^3", b"(1.001+r/1e12)^(-1048576)*(0.999)^1048576",
    b"(-1.0000001)^(-2999)/(1+s)^2",
]

# r and s of the evaluation seeds: the usual point, the default limits, and
# values at the edges of the double range (huge, tiny, subnormal, signed zero).
VARIABLES = [(0.5, 0.25), (-3.139999999999418, 3.139999999999418), (0.0, -0.0),
             (1.7976931348623157e308, -1e-310), (1e20, 1e-20), (-2.5, 1e300)]


def evaluate_seeds():
    formulas = (table_strings("tests/calcul/EvaluateFormulaTest.cpp", "tests/calcul/TokenizerTest.cpp")
                + DEFAULT_FORMULAS + HAND_MADE_FORMULAS)
    seeds = []
    for i, formula in enumerate(formulas):
        r, s = VARIABLES[0] if i % 3 else VARIABLES[i // 3 % len(VARIABLES)]
        seeds.append(struct.pack("<dd", r, s) + formula)
    return seeds


def number_seeds():
    texts = table_strings("tests/calcul/NumberTextTest.cpp", "tests/panel/NumberFieldsTest.cpp")
    return texts + [b"-10", b"3.14", b"6.28", b"60", b"30", b"40", b"25", b"1e39", b"1e-39",
                    b"9" * 400, b"1" + b"0" * 40 + b"e-30", b"0." + b"0" * 330 + b"1",
                    b"  -.5e-3", b"1e+", b"\x00", b"2147483648"]


PANEL_FIELDS = 16


def panel(**changes):
    """A panel input: the sixteen lines, initial texts unless changed."""
    names = ["EditX1", "EditX2", "EditY1", "EditY2", "EditR1", "EditR2", "EditS1", "EditS2",
             "EditRovX", "EditRovY", "EditRovZ", "SpinEditAlfa", "SpinEditBeta",
             "EditAlfaLight", "EditBetaLight", "EditD"]
    initial = [b"-10", b"10", b"-10", b"10", b"-3.14", b"3.14", b"3.14", b"6.28",
               *DEFAULT_FORMULAS, b"30", b"25", b"60", b"30", b"40"]
    lines = [changes.get(name, value) for name, value in zip(names, initial)]
    assert len(lines) == PANEL_FIELDS
    return b"\n".join(lines)


def render_seeds():
    return [
        b"", panel(),
        panel(SpinEditAlfa=b"0", SpinEditBeta=b"90"), panel(SpinEditAlfa=b"120", SpinEditBeta=b"-5"),
        panel(EditR1=b"2", EditR2=b"2"), panel(EditR1=b"1", EditR2=b"1.0000000000001"),
        panel(EditS1=b"-0.5", EditS2=b"-0.5"), panel(EditR1=b"3.14", EditR2=b"-3.14"),
        panel(EditX1=b"1e39"), panel(EditX2=b"-10"), panel(EditX1=b"10", EditX2=b"-10"),
        panel(EditRovX=b"ln(0)", EditRovY=b"1/0", EditRovZ=b"sqrt(-1)"),
        panel(EditRovZ=b"0^(-1)"), panel(EditRovX=b"r", EditRovY=b"s", EditRovZ=b"r*s"),
        panel(EditRovX=b"1e300*r", EditRovY=b"1e-300", EditRovZ=b"exp(700)"),
        panel(EditD=b"0"), panel(EditD=b"0.001"), panel(EditD=b"1e300"),
        panel(EditAlfaLight=b"90", EditBetaLight=b"90"),
        panel(EditX1=b"-0.000001", EditX2=b"0.000001", EditY1=b"-0.000001", EditY2=b"0.000001"),
        panel(EditR1=b"-1e30", EditR2=b"1e30", EditS1=b"0", EditS2=b"1e-30"),
    ]


def overdraw_seeds():
    """Pictures whose facets lie many times over each other."""
    return [
        # Found by fuzz_progressive: nearly four turns of the initial surface.
        b"-10\n10\n-10\n10\n\xb2\n2\n-10\n13.10#\n",
        # Every facet spans half the picture.
        panel(EditRovX=b"7*cos((r+3.14)*40.0204)", EditRovY=b"7*cos((s-3.14)*20.0102)",
              EditRovZ=b"0.01*r", SpinEditBeta=b"90"),
    ]


def exact_seeds(repaints):
    """The panels again with exact occlusion: an eighteenth line whose first
    byte is odd, after the repaints. Not the overdraw seeds: the plain exact
    drawing of picture-sized facets, pass after pass, takes the progressive
    target past its time limit under the sanitizers."""
    return [seed + b"\n" + repaints + b"\ne" for seed in render_seeds()[1:]]


WIDE_OPERATIONS = 17  # tests/common/WideOperations.h, kWideOperations

# Wide operands as the x87 unit stores them: significand, then sign and field.
WIDE_VALUES = [
    (0, 0, 0), (1, 0, 0), (0, 0, 1), (0, 0, 0x7FFFFFFFFFFFFFFF), (0, 1, 1 << 63),
    (0, 16383, 1 << 63), (1, 16383, 0xC000000000000000), (0, 16446, 1 << 63),
    (0, 16445, 0xFFFFFFFFFFFFFFFF), (0, 16383 + 1023, 0xFFFFFFFFFFFFF800),
    (0, 16383 + 1023, 0xFFFFFFFFFFFFFC00), (0, 16383 - 1075, 1 << 63),
    (0, 32766, 0xFFFFFFFFFFFFFFFF), (0, 32767, 1 << 63), (1, 32767, 0xC000000000000000),
    (0, 16381, 0xAAAAAAAAAAAAAAAB), (0, 0, 0x8000000000000007), (0, 5, 7),
]


def wide_operand(value):
    negative, field, significand = value
    return struct.pack("<QH", significand, field | (0x8000 if negative else 0))


def wide_seeds():
    seeds = []
    for operation in range(WIDE_OPERATIONS):
        for i, a in enumerate(WIDE_VALUES):
            b = WIDE_VALUES[(i * 7 + operation) % len(WIDE_VALUES)]
            seeds.append(bytes([operation]) + wide_operand(a) + wide_operand(b))
    texts = [b"3.14", b"-0.1", b"1e4932", b"1.18973149535723176508575932662800702e4932",
             b"3.64519953188247460253e-4951", b"1.8225997659412373012e-4951", b"1e-5000",
             b"18446744073709551617", b".5e-3", b"9" * 60, b"0." + b"0" * 40 + b"1e-4900"]
    return seeds + [bytes([WIDE_OPERATIONS]) + text for text in texts]


def one_thread_seeds(repaints):
    """A few panels on one thread, with the painter's occlusion and with the
    exact one: an eighteenth line whose first byte has its second bit set."""
    seeds = [panel(), panel(EditRovX=b"ln(r)", EditRovZ=b"1/(r-0.5)"), panel(EditRovZ=b"10^(100*r)")]
    return [seed + b"\n" + repaints + b"\n" + modes for seed in seeds for modes in (b"b", b"g")]


if __name__ == "__main__":
    write("fuzz_evaluate", evaluate_seeds())
    write("fuzz_numbers", number_seeds())
    write("fuzz_render", render_seeds() + overdraw_seeds() + exact_seeds(b"4")
          + one_thread_seeds(b"4"))
    # A seventeenth line names the repaint at which the progressive
    # rendering is ended; 16 lets the fuzz build's grid end on its own.
    write("fuzz_progressive", render_seeds() + overdraw_seeds()
          + [panel() + b"\n16", panel(EditRovX=b"ln(r)", EditRovZ=b"1/(r-0.5)") + b"\n16",
             panel() + b"\n1"] + exact_seeds(b"16") + one_thread_seeds(b"16"))
    write("fuzz_wide", wide_seeds())
