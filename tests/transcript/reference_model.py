"""An independent model of the generation engine, written from the algorithm's description.

It reads the same JSON documents as engine-transcript and yields the JSON Lines the tool must
print, so that a test can compare the two event by event. It shares no code with the engine: the
random source, the frequency tests, the form correction and overlay, the length clamp, the
rearrange permutation, the batch file bytes, the byte-text path and the every-class switch (its
refusals found by a walk over the places, its passwords drawn by counting from a plain
recurrence over the places, not the engine's scaled table) are all restated here.
"""

import json

MASK32 = 0xFFFFFFFF

CLASS_KEYS = [
    "AllEngSma", "AllEngBig", "AllNum", "AllSig", "AllKana", "AllHira",
    "HalEngSma", "HalEngBig", "HalNum", "HalSig", "HalKana", "Free",
]
FREE = 11
FULL_WIDTH = range(0, 6)

DEFAULT_CHARACTERS = [
    "".join(chr(c) for c in range(0xFF41, 0xFF5B)),
    "".join(chr(c) for c in range(0xFF21, 0xFF3B)),
    "".join(chr(c) for c in range(0xFF11, 0xFF1A)) + "\uFF10",
    "".join(chr(c) for c in (
        0xFF01, 0x201D, 0xFF03, 0xFF04, 0xFF05, 0xFF06, 0x2019, 0xFF08, 0xFF09, 0xFF1D, 0xFF5E,
        0xFF5C, 0xFF5B, 0x2018, 0xFF0B, 0xFF0A, 0xFF5D, 0xFF3F, 0xFF1F, 0xFF1E, 0xFF1C, 0xFF0D,
        0xFF3E, 0xFFE5, 0x300C, 0xFF20, 0x300D, 0xFF1A, 0xFF1B, 0x30FB, 0x3002, 0x3001)),
    None,  # AllKana: the hiragana plus 0x60, filled in below
    "".join(chr(c) for c in (
        0x3042, 0x3044, 0x3046, 0x3048, 0x304A, 0x304B, 0x304D, 0x304F, 0x3051, 0x3053, 0x3055,
        0x3057, 0x3059, 0x305B, 0x305D, 0x305F, 0x3061, 0x3064, 0x3066, 0x3068, 0x306A, 0x306B,
        0x306C, 0x306D, 0x306E, 0x306F, 0x3072, 0x3075, 0x3078, 0x307B, 0x307E, 0x307F, 0x3080,
        0x3081, 0x3082, 0x3084, 0x3086, 0x3088, 0x3089, 0x308A, 0x308B, 0x308C, 0x308D, 0x308F,
        0x3092, 0x3093)),
    "abcdefghijklmnopqrstuvwxyz",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "1234567890",
    "".join(chr(c) for c in (
        0x21, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x3D, 0x7E, 0x7C, 0x7B, 0x60, 0x2B, 0x2A, 0x7D,
        0x5F, 0x3F, 0x3E, 0x3C, 0x2D, 0x5E)),
    "".join(chr(c) for c in range(0xFF71, 0xFF9D)) + "\uFF66\uFF9D",
]
DEFAULT_CHARACTERS[4] = "".join(chr(ord(c) + 0x60) for c in DEFAULT_CHARACTERS[5])

ERROR_CAPTION = "エラー"
CONFIRM_CAPTION = "確認"
FREE_TOO_LONG = {
    "wide": "フリースペースに入力された文字が50字を超えています",
    "byte": "フリースペースに入力された文字がが50字を超えています",
}
FORM_CORRECTION = "「形式」が指定されているため、自動的に適した文字数に修正します"
WRITE_FAILED = "「Zelmarquintos.txt」に書き込めませんでした"
EVERY_CLASS_TOO_SHORT = "各種類を1文字以上含めるには長さが足りません"
EVERY_CLASS_UNREACHABLE = "現在の頻度と文字の設定では、各種類を1文字以上含めることができません"
# An every-class command that keeps at least this share of its attempts draws by rejection;
# below it, by counting.
LEAST_REJECTION_ACCEPTANCE = 0.25

FIRST_FIELD, SECOND_FIELD = 3100, 5100
BUFFER_UNITS = 1000
FREE_TEXT_LIMIT = 50


class MT19937:
    """The published 32-bit Mersenne Twister with its reference single-integer seeding."""

    def __init__(self):
        self.words = [0] * 624
        self.index = 625

    def seed(self, value):
        self.words[0] = value & MASK32
        for i in range(1, 624):
            prev = self.words[i - 1]
            self.words[i] = (1812433253 * (prev ^ (prev >> 30)) + i) & MASK32
        self.index = 624

    def copy(self):
        other = MT19937()
        other.words = list(self.words)
        other.index = self.index
        return other

    def draw(self):
        if self.index >= 624:
            if self.index == 625:
                self.seed(5489)
            w = self.words
            for k in range(624):
                y = (w[k] & 0x80000000) | (w[(k + 1) % 624] & 0x7FFFFFFF)
                w[k] = w[(k + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.index = 0
        y = self.words[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y & MASK32


# --- Text units -----------------------------------------------------------------------------

def utf16_units(text):
    data = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def _ibm_rows():
    """The characters of the IBM extension rows 0xFA-0xFC with their codes there."""
    rows = {}
    for lead in (0xFA, 0xFB, 0xFC):
        for trail in range(0x40, 0xFD):
            try:
                rows.setdefault(bytes((lead, trail)).decode("cp932"), bytes((lead, trail)))
            except UnicodeError:
                pass
    return rows


IBM_ROWS = _ibm_rows()
# Single bytes that Python's codec maps but the code page's converter does not take back.
NO_SINGLE_BYTE = (b"\x80", b"\xa0", b"\xfd", b"\xfe", b"\xff")


def cp932_of_unit(unit):
    """The code page 932 form of one UTF-16 unit, or b'?' when it has none that converts back."""
    if 0xD800 <= unit <= 0xDFFF:
        return b"?"
    char = chr(unit)
    try:
        encoded = char.encode("cp932")
    except UnicodeError:
        return b"?"
    if encoded.decode("cp932") != char or encoded in NO_SINGLE_BYTE:
        return b"?"
    # A character that both the NEC selected rows (0xED, 0xEE) and the IBM rows hold is written
    # with its IBM code, as the code page's converter does; Python's codec picks the NEC one.
    if encoded[0] in (0xED, 0xEE):
        return IBM_ROWS.get(char, encoded)
    return encoded


def cp932_bytes(units):
    return b"".join(cp932_of_unit(u) for u in units)


def to_path_units(text, path):
    """A request text as the units of its path: UTF-16 units, or code page 932 bytes."""
    units = utf16_units(text)
    return units if path == "wide" else list(cp932_bytes(units))


def parse_length_text(data):
    """Decimal text-to-integer conversion of a length field's bytes, saturating to 32 bits."""
    i = 0
    while i < len(data) and data[i] in b" \t\n\v\f\r":
        i += 1
    negative = False
    if i < len(data) and data[i] in b"+-":
        negative = data[i] == ord("-")
        i += 1
    value = 0
    while i < len(data) and 0x30 <= data[i] <= 0x39:
        value = value * 10 + data[i] - 0x30
        i += 1
    value = -value if negative else value
    return max(-2**31, min(2**31 - 1, value))


def length_value(text):
    # The field is read as code page 932 bytes with room for 99 of them.
    return parse_length_text(cp932_bytes(utf16_units(text))[:99])


# --- The request ----------------------------------------------------------------------------

def build_request(command, path):
    checked = [False] * 12
    for key in command.get("checked", []):
        checked[CLASS_KEYS.index(key)] = True
    if path == "byte":
        for order in FULL_WIDTH:
            checked[order] = False
    characters = [to_path_units(text, path) for text in DEFAULT_CHARACTERS]
    for key, text in command.get("classCharacters", {}).items():
        characters[CLASS_KEYS.index(key)] = to_path_units(text, path)
    frequencies = [3] * 12
    for key, value in command.get("frequencies", {}).items():
        frequencies[CLASS_KEYS.index(key)] = value
    return {
        "checked": checked,
        "characters": characters,
        "free": to_path_units(command.get("freeText", ""), path),
        "lengths": [length_value(t) for t in command.get("lengthTexts", ["8", "8"])],
        "rearrange": command.get("method", "random") == "rearrange",
        "formEnabled": command.get("formEnabled", False),
        "pattern": to_path_units(command.get("formPattern", ""), path),
        "batchEnabled": command.get("batchEnabled", False),
        "batchCount": command.get("batchCount", 100),
        "frequencies": frequencies,
        "everyClass": command.get("everyClass", False),
    }


def class_units(request, order):
    return request["free"] if order == FREE else request["characters"][order]


# --- The algorithm --------------------------------------------------------------------------

def rearrange_password(request, mt):
    pool = []
    for order in range(11):
        if request["checked"][order]:
            pool.extend(request["characters"][order])
    if request["checked"][FREE]:
        pool.extend(request["free"])
    password = []
    while pool:
        password.append(pool.pop(mt.draw() % len(pool)))
    return password


def random_password(request, bounds, weight_total, first_checked, mt):
    buffer = [0] * BUFFER_UNITS
    lo, hi = min(bounds), max(bounds)
    length = lo + mt.draw() % (hi - lo + 1)
    for position in range(length):
        for order in range(12):
            if not request["checked"][order]:
                continue
            divisor = 0 if order == first_checked else weight_total
            if divisor != 0:
                t = mt.draw()
                if ((request["frequencies"][order] - 1) & MASK32) < t % divisor:
                    continue
            units = class_units(request, order)
            if units:
                buffer[position] = units[mt.draw() % len(units)]
    if request["formEnabled"]:
        # The buffer's last unit stays zero: a longer pattern is cut before it.
        for i, unit in enumerate(request["pattern"][:BUFFER_UNITS - 1]):
            if unit != 0x2A:
                buffer[i] = unit
    return buffer[:buffer.index(0)]


# --- Every checked class at least once ------------------------------------------------------

def required_classes(request):
    """The unit sets of the checked classes that have characters, in class order."""
    return [set(class_units(request, o)) for o in range(12)
            if request["checked"][o] and class_units(request, o)]


def holds_every_class(password, required):
    return all(any(u in units for u in password) for units in required)


def place_layout(request, bounds):
    """The places of the password buffer in order: ("generated",), ("fixed", unit) or ("end",)."""
    lo, hi = min(bounds), max(bounds)
    if not request["formEnabled"]:
        return None
    pattern = request["pattern"][:BUFFER_UNITS - 1]
    places = []
    for i in range(max(lo, len(pattern))):
        if i < len(pattern) and pattern[i] != 0x2A:
            places.append(("fixed", pattern[i]))
        elif i < lo:
            places.append(("generated",))
        else:
            break
    return places


def unit_odds(request, weight_total, first_checked):
    """The probability of each unit at one generated place (0: the place stays zero), from the
    outcomes of every checked class's test, the last one taking part with characters writing."""
    checked = [o for o in range(12) if request["checked"][o]]
    writers = {}

    def walk(i, probability, writer):
        if i == len(checked):
            writers[writer] = writers.get(writer, 0.0) + probability
            return
        order = checked[i]
        writes = order if class_units(request, order) else writer
        if order == first_checked or weight_total == 0:
            walk(i + 1, probability, writes)
            return
        passing = min(((request["frequencies"][order] - 1) & MASK32) + 1, weight_total)
        if passing:
            walk(i + 1, probability * passing / weight_total, writes)
        if weight_total - passing:
            walk(i + 1, probability * (weight_total - passing) / weight_total, writer)

    walk(0, 1.0, None)
    odds = {0: writers.pop(None, 0.0)}
    for writer, probability in writers.items():
        units = class_units(request, writer)
        for u in units:
            odds[u] = odds.get(u, 0.0) + probability / len(units)
    return odds


def every_class_acceptance(request, bounds, weight_total, first_checked):
    """The probability that one attempt holds every required class: places one by one, keeping
    for each set of classes held so far the probability of the passwords still going on."""
    required = required_classes(request)
    full = (1 << len(required)) - 1
    masses = {}
    for unit, p in unit_odds(request, weight_total, first_checked).items():
        mask = 0 if unit == 0 else sum(1 << j for j, units in enumerate(required) if unit in units)
        masses[(unit == 0, mask)] = masses.get((unit == 0, mask), 0.0) + p

    def step(going, ended):
        after = {}
        for held, p in going.items():
            for (zero, mask), q in masses.items():
                if zero:
                    ended[held] = ended.get(held, 0.0) + p * q
                else:
                    after[held | mask] = after.get(held | mask, 0.0) + p * q
        return after

    layout = place_layout(request, bounds)
    if layout is None:
        lo, hi = min(bounds), max(bounds)
        going, ended, kept = {0: 1.0}, {}, 0.0
        for place in range(hi + 1):
            if place >= lo:
                kept += (going.get(full, 0.0) + ended.get(full, 0.0)) / (hi - lo + 1)
            going = step(going, ended)
        return kept
    going, ended = {0: 1.0}, {}
    for place in layout:
        if place[0] == "generated":
            going = step(going, ended)
        else:
            mask = sum(1 << j for j, units in enumerate(required) if place[1] in units)
            going = {held | mask: p for held, p in going.items()}
    return going.get(full, 0.0) + ended.get(full, 0.0)


def fewest_places_to_hold(request, bounds, weight_total, first_checked):
    """The fewest generated places that, with the fixed characters of the longest password, hold
    every required class (a unit of several classes holds them all), or None when no number of
    places does: one more place at a time, every set of classes that it can reach."""
    required = required_classes(request)
    full = (1 << len(required)) - 1

    def classes_of(unit):
        return sum(1 << j for j, units in enumerate(required) if unit in units)

    layout = place_layout(request, bounds) or []
    fixed = 0
    for place in layout:
        if place[0] == "fixed":
            fixed |= classes_of(place[1])
    generated = {classes_of(unit) for unit, p in
                 unit_odds(request, weight_total, first_checked).items() if unit != 0 and p > 0}
    reached, places = {fixed}, 0
    while full not in reached:
        grown = reached | {held | mask for held in reached for mask in generated}
        if grown == reached:
            return None
        reached, places = grown, places + 1
    return places


def every_class_refusal(request, bounds, weight_total, first_checked):
    """The message that refuses an every-class command, or None."""
    layout = place_layout(request, bounds)
    drawn = max(bounds) if layout is None else sum(p[0] == "generated" for p in layout)
    needed = fewest_places_to_hold(request, bounds, weight_total, first_checked)
    if needed is None:
        return EVERY_CLASS_UNREACHABLE
    if drawn < needed:
        return EVERY_CLASS_TOO_SHORT
    return None


def uniform_point(mt, total):
    """A point in [0, total) from two draws: 26 high bits and 27 low ones."""
    high = mt.draw() >> 6
    low = mt.draw() >> 5
    return ((high << 27) | low) * 2.0 ** -53 * total


def choose(point, weights):
    """The index whose share of the weights holds point; the last one above 0 past the sum."""
    chosen = None
    for i, weight in enumerate(weights):
        if weight > 0:
            chosen = i
            if point < weight:
                return i, point
            point -= weight
    return chosen, point


class CountedPasswords:
    """Every-class passwords by counting. With q(u) the chance of unit u at a generated place
    given that the place is not zero, covered(S, n) is the chance that n such places hold every
    class of S. The password shows k generated units with a chance of f(k) lambda^k
    covered(missing(k), k) (lambda: the chance that a place is not zero); the places are then
    drawn in turn, each unit by q(u) times the chance that the places after it hold the classes
    still missing."""

    def __init__(self, request, bounds, weight_total, first_checked):
        self.request = request
        required = required_classes(request)
        odds = unit_odds(request, weight_total, first_checked)
        zero = odds.get(0, 0.0)
        units = sorted((sum(1 << j for j, c in enumerate(required) if u in c), u, p)
                       for u, p in odds.items() if u != 0 and p > 0)
        placed = sum(p for _, _, p in units)
        self.units = [u for _, u, _ in units]
        self.before = [0.0]
        self.groups = []  # [classes, first, last, mass]
        for i, (mask, _, p) in enumerate(units):
            if not self.groups or self.groups[-1][0] != mask:
                self.groups.append([mask, i, i, 0.0])
            q = p / placed
            self.before.append(self.before[-1] + q)
            self.groups[-1][2] = i + 1
            self.groups[-1][3] += q
        full = (1 << len(required)) - 1

        def classes_of(unit):
            return sum(1 << j for j, c in enumerate(required) if unit in c)

        layout = place_layout(request, bounds)
        self.positions = None
        if layout is None:
            lo, hi = min(bounds), max(bounds)
            self.top = hi
            choices = hi - lo + 1
            shows = [((k >= lo) + zero * (choices if k < lo else hi - k)) / choices
                     for k in range(hi + 1)]
            self.missing = [full] * (hi + 1)
        else:
            self.positions, self.missing, fixed = [], [], 0
            for i, place in enumerate(layout):
                if place[0] == "fixed":
                    if place[1] == 0:
                        break
                    fixed |= classes_of(place[1])
                else:
                    self.positions.append(i)
                    self.missing.append(full & ~fixed)
            self.missing.append(full & ~fixed)
            self.top = len(self.positions)
            self.length = min(bounds)
            shows = [zero] * self.top + [1.0]
        self.covered = [[1.0] * (self.top + 1)] + [[0.0] * (self.top + 1) for _ in range(full)]
        for n in range(1, self.top + 1):
            for held in range(1, full + 1):
                self.covered[held][n] = sum(g[3] * self.covered[held & ~g[0]][n - 1]
                                            for g in self.groups)
        kept = [shows[k] * placed ** k * self.covered[self.missing[k]][k] if shows[k] > 0 and
                (k == 0 or self.groups) else 0.0 for k in range(self.top + 1)]
        self.acceptance = sum(kept)
        self.shown = [w / self.acceptance for w in kept] if self.acceptance > 0 else kept

    def place(self, mt, missing, places):
        if missing == 0:
            point = uniform_point(mt, self.before[-1])
            first, last = 0, len(self.units)
        else:
            weights = [g[3] * self.covered[missing & ~g[0]][places - 1] for g in self.groups]
            g, point = choose(uniform_point(mt, sum(weights)), weights)
            mask, first, last, mass = self.groups[g]
            missing &= ~mask
            point = self.before[first] + min(point / weights[g], 1.0) * mass
        unit = last - 1
        for i in range(first, last - 1):
            if point < self.before[i + 1]:
                unit = i
                break
        return self.units[unit], missing

    def password(self, mt):
        k, _ = choose(uniform_point(mt, 1.0), self.shown)
        missing = self.missing[k]
        drawn = []
        for i in range(k):
            unit, missing = self.place(mt, missing, k - i)
            drawn.append(unit)
        if self.positions is None:
            return drawn
        buffer = [0] * BUFFER_UNITS
        for i, unit in enumerate(drawn):
            buffer[self.positions[i]] = unit
        for i, unit in enumerate(self.request["pattern"][:BUFFER_UNITS - 1]):
            if unit != 0x2A:
                buffer[i] = unit
        return buffer[:buffer.index(0)]


class Recorder:
    def __init__(self, path, file_content, file_writable, dump_file):
        self.path = path
        self.lines = []
        self.file = file_content  # bytes of Zelmarquintos.txt, or None when there is none
        self.file_writable = file_writable
        self.dump_file = dump_file

    def emit(self, event):
        self.lines.append(json.dumps(event, ensure_ascii=False, separators=(",", ":")))

    def warning(self, text, caption):
        self.emit({"event": "warning", "text": text, "caption": caption})

    def length_field(self, field, value):
        self.emit({"event": "setLengthFieldText", "field": field, "text": str(value)})

    def password(self, units):
        digits = 4 if self.path == "wide" else 2
        self.emit({"event": "showPassword",
                   "units": "".join(format(u, "0%dx" % digits) for u in units)})

    def write_line(self, index, units):
        if not self.file_writable:
            return False
        line = (cp932_bytes(units) if self.path == "wide" else bytes(units)) + b"\r\n"
        self.file = line if index == 0 else self.file + line
        return True

    def open_output_file(self):
        event = {"event": "openOutputFile"}
        if self.dump_file:
            event["file"] = None if self.file is None else self.file.hex()
        self.emit(event)


def run_batch(request, make_password, recorder):
    for index in range(request["batchCount"]):
        if not recorder.write_line(index, make_password()):
            recorder.warning(WRITE_FAILED, ERROR_CAPTION)
            return
    recorder.open_output_file()


def prepare_random(request, recorder):
    """The form correction and the length clamp: the bounds, weight total and first class."""
    checked = [o for o in range(12) if request["checked"][o]]
    weight_total = sum(request["frequencies"][o] for o in checked) & MASK32
    first_checked = checked[0] if checked else None
    bounds = list(request["lengths"])
    if request["formEnabled"]:
        p = len(request["pattern"])
        if bounds != [p, p]:
            recorder.warning(FORM_CORRECTION, CONFIRM_CAPTION)
            bounds = [p, p]
            recorder.length_field(FIRST_FIELD, p)
            recorder.length_field(SECOND_FIELD, p)
    for i, field in enumerate((FIRST_FIELD, SECOND_FIELD)):
        if bounds[i] >= 100:
            bounds[i] = 99
            recorder.length_field(field, 99)
        elif bounds[i] <= 0:
            bounds[i] = 1
            recorder.length_field(field, 1)
    return bounds, weight_total, first_checked


def every_class_outlook(command, path):
    """For a test that must not wait on a random-method command with the switch: its refusal
    message or None, the probability that one attempt is kept, and the classes to hold."""
    request = build_request(command, path)
    prepared = prepare_random(request, Recorder(path, None, True, False))
    return (every_class_refusal(request, *prepared), every_class_acceptance(request, *prepared),
            len(required_classes(request)))


def generate(request, mt, recorder):
    if request["checked"][FREE] and len(request["free"]) > FREE_TEXT_LIMIT:
        recorder.warning(FREE_TOO_LONG[recorder.path], ERROR_CAPTION)
        return
    if request["rearrange"]:
        make_password = lambda: rearrange_password(request, mt)
    else:
        bounds, weight_total, first_checked = prepare_random(request, recorder)
        make_password = lambda: random_password(request, bounds, weight_total, first_checked, mt)
        if request["everyClass"]:
            refusal = every_class_refusal(request, bounds, weight_total, first_checked)
            if refusal:
                recorder.warning(refusal, ERROR_CAPTION)
                return
            required = required_classes(request)
            drawn_once = make_password
            counted = CountedPasswords(request, bounds, weight_total, first_checked)

            def make_password():
                if counted.acceptance < LEAST_REJECTION_ACCEPTANCE:
                    return counted.password(mt)
                # A password that lacks a class is drawn again, length and all.
                while True:
                    password = drawn_once()
                    if holds_every_class(password, required):
                        return password
    if request["batchEnabled"]:
        run_batch(request, make_password, recorder)
    else:
        recorder.password(make_password())


def transcript(document, file_content=None, file_writable=True, dump_file=True):
    """The JSON Lines that engine-transcript prints for a valid document, as a list of strings.

    file_content: the bytes of Zelmarquintos.txt before the run (None: no such file);
    file_writable: False when the file cannot be written (every batch write then fails).
    """
    path = document.get("path", "wide")
    mt = MT19937()
    mt.seed(document["seed"])
    recorder = Recorder(path, file_content, file_writable, dump_file)
    for command in document["commands"]:
        generate(build_request(command, path), mt, recorder)
        recorder.emit({"event": "end", "nextDraw": mt.copy().draw()})
    return recorder.lines


if __name__ == "__main__":
    import sys
    for line in transcript(json.load(sys.stdin)):
        print(line)
