"""sounds/chime.wav for the sample book: a two-note bell chime, 0.9 s,
8-bit unsigned mono at 11025 samples a second, made from decaying sines."""
import io
import math
import wave

RATE = 11025
LENGTH = 0.9


def samples():
    # (start in seconds, pitch in Hz): a falling major third, E6 then C6
    notes = [(0.0, 1318.5), (0.28, 1046.5)]
    out = []
    for n in range(int(RATE * LENGTH)):
        t = n / RATE
        value = 0.0
        for start, pitch in notes:
            if t < start:
                continue
            age = t - start
            attack = min(1.0, age / 0.004)
            envelope = attack * math.exp(-age * 5.5)
            # a bell: the fundamental with a few inharmonic partials that die sooner
            value += envelope * (0.62 * math.sin(2 * math.pi * pitch * age)
                                 + 0.22 * math.exp(-age * 6) * math.sin(2 * math.pi * pitch * 2.76 * age)
                                 + 0.10 * math.exp(-age * 9) * math.sin(2 * math.pi * pitch * 5.40 * age))
        # fade the last 50 ms so the sound ends on silence
        tail = min(1.0, (LENGTH - t) / 0.05)
        out.append(value * 0.55 * tail)
    return out


def wav_bytes():
    frames = bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples())
    buffer = io.BytesIO()
    with wave.open(buffer, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(frames)
    return buffer.getvalue()
