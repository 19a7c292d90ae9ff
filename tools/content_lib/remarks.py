"""What the passengers say about the ride and what the driver answers: one caption line at the top
of the driving screen. Each statement list has a reply list of the same length, used in order."""

from .ui import SOUNDS, element, text

CAPTION = "/Canvas/RemarkCaption/Text"

# A smooth ride, praised every so often.
PRAISE = [
    ("Now this is a smooth ride. I could fall asleep back here.", "That's the idea. Sit back and enjoy it."),
    ("I didn't spill a drop of my coffee. Lovely driving!", "Keep it steady, keep it warm."),
    ("My grandson drives worse than you, and he has a licence.", "Tell him to take the bus more often."),
    ("You take the corners so gently. Thank you, driver.", "Nobody likes sliding across the seats."),
    ("Best bus on this line, I'd say.", "Don't tell the others, they'll get jealous."),
    ("I can actually read my book on this bus.", "Good one? Let me know how it ends."),
]
PRAISE_REPLIES = [reply for _, reply in PRAISE]

# A hazard hit: a barrel, a tree, a traffic light.
COMPLAINTS = [
    ("What was that bang? Did we hit something?", "Just a little bump. All under control."),
    ("Watch it! You nearly threw me out of my seat!", "Sorry, folks. Hold on to the rails."),
    ("I'd like to arrive in one piece, if you don't mind.", "You will. I'll keep my eyes on the road."),
    ("Is this a bus or a bumper car?", "Point taken. No more bumping."),
    ("My shopping is all over the floor now!", "I'll go easier. Sorry about the eggs."),
    ("Someone's going to send the council a bill for that.", "Let's hope they don't read the number plate."),
]

# Too fast for too long.
SPEEDING = [
    ("Slow down! This isn't a race track!", "Easing off. We'll still be on time."),
    ("I can see the houses flying past. Is that legal?", "Fair enough. Back to the limit."),
    ("My hat nearly flew off. Mind the speed, please!", "Sorry. Nice and steady from here."),
    ("We're going to get a ticket at this rate.", "Not today. Foot off the pedal."),
]

# A sudden stop.
BRAKING = [
    ("Whoa! Warn us before you slam the brakes!", "Sorry about that. Smoother stops from now on."),
    ("I just kissed the seat in front of me. Thanks a lot.", "My fault. I'll brake earlier."),
    ("That stop shook my teeth loose!", "I'll take it gently next time."),
    ("Easy on the brakes, there are children on board.", "You're right. Everyone all right back there?"),
]

# The clock running low on a timed level.
LATE = [
    ("Are we nearly there? I'm late for work!", "Almost there. Hang on a little longer."),
    ("My appointment starts in five minutes, driver!", "I'll get you there. Next stop is close."),
    ("At this pace we'll arrive tomorrow.", "Not on my watch. We're nearly there."),
    ("The timetable says we should be there by now.", "The timetable never met this traffic."),
]


# The lists by the clip names' stem, with the component's field-name stem.
LISTS = (("praise", "Positive", PRAISE), ("complaint", "Negative", COMPLAINTS), ("speeding", "Speeding", SPEEDING),
         ("braking", "Braking", BRAKING), ("late", "Late", LATE))

# The passengers' voices, taken in turn, and the driver's own (espeak-ng voice and pitch).
PASSENGER_VOICES = [("en-us+f3", 60), ("en-gb-scotland+m3", 40), ("en-gb+f2", 70), ("en-gb-x-gbclan+m2", 50),
                    ("en-029+f4", 55), ("en-gb-x-rp+m1", 35)]
DRIVER_VOICE = ("en-gb-x-gbcwmd", 30)


def _split(pairs):
    return [line for line, _ in pairs], [reply for _, reply in pairs]


def _clips(stem, pairs):
    return (["remark_%s_%d" % (stem, i + 1) for i in range(len(pairs))],
            ["reply_%s_%d" % (stem, i + 1) for i in range(len(pairs))])


def voice_lines():
    """Every spoken remark and reply as (clip, speaker, voice, pitch, text); tools/make_sounds.sh
    speaks them. The passengers' voices go round the list, so neighbouring lines differ."""
    lines, turn = [], 0
    for stem, _field, pairs in LISTS:
        remarks, replies = _clips(stem, pairs)
        for (line, reply), remark_clip, reply_clip in zip(pairs, remarks, replies):
            voice, pitch = PASSENGER_VOICES[turn % len(PASSENGER_VOICES)]
            turn += 1
            lines.append((remark_clip, "passenger", voice, pitch, line))
            lines.append((reply_clip, "driver", DRIVER_VOICE[0], DRIVER_VOICE[1], reply))
    return lines


def _after_label(lines):
    """The lines as the caption shows them: straight after its "PASSENGERS:" or "DRIVER:" label, so
    each begins with the space that parts it from the label."""
    return [" " + line for line in lines]


def component():
    """The PassengerRemarks component of the gameplay controller's object."""
    fields = {"type": "PassengerRemarks", "statementTxt": CAPTION, "soundManager": SOUNDS}
    for stem, name, pairs in LISTS:
        remarks, replies = _split(pairs)
        fields[name + "Statements"], fields[name + "Feedback"] = _after_label(remarks), _after_label(replies)
        fields[name + "Voices"], fields[name + "FeedbackVoices"] = _clips(stem, pairs)
    return fields


def caption():
    """The caption line near the top of the screen, shown only while a remark or reply is on it."""
    line = text("Text", "center", (0, 0), (1180, 56), "", 20, 4, "#FFFFFF", True, active=False, raycast=False)
    line["components"].append({"type": "Outline", "effectColor": "#000000E0", "effectDistance": [2, -2]})
    return [element("RemarkCaption", "top", (0, -210), (1180, 56), raycast=False, children=[line])]
