"""Daddy's clips as poses over time, in the figure's own frame (x to his right, y up, z
forwards; angles in degrees, euler about z, then x, then y). Limbs are written as for his right
side and the left side mirrors them, so "out" is positive z on both: thighs and upper arms hang
straight down at zero, x below zero swings them forwards, z above zero lifts them out to his
side. Knees bend the shin backwards; elbows use the same axes as the upper arms, in the upper
arm's own frame (x below zero bends the forearm forwards and up).

No Blender here: daddy.py keys these into the armature.
"""
import copy
import math

# A grown man's proportions: the hip joints a little over half his height, the shoulders at
# about four fifths, the wrists a little under half, the fingertips at mid-thigh, the head on
# a short neck.
HIP_HEIGHT = 0.99     # the hip joints above the floor, standing
HIP_SIDE = 0.12       # each hip joint from the middle
THIGH = 0.48          # hip to knee
SHIN = 0.48           # knee to sole
SHOULDER_SIDE = 0.3   # on the body
SHOULDER_HEIGHT = 0.56
UPPER_ARM = 0.355     # shoulder to elbow
FOREARM = 0.32        # elbow to the middle of the hand
NECK_HEIGHT = 0.64    # the head's pivot on the body
SOLE = HIP_HEIGHT - THIGH - SHIN


class Pose:
    def __init__(self):
        self.hips_y = HIP_HEIGHT
        self.hips_z = 0.0
        self.hips = [0.0, 0.0, 0.0]
        self.chest = 0.0
        self.body = [0.0, 0.0, 0.0]
        self.leg_l = [0.0, 0.0, 0.0]
        self.leg_r = [0.0, 0.0, 0.0]
        self.knee_l = 0.0
        self.knee_r = 0.0
        self.arm_l = [0.0, 0.0, 4.0]
        self.arm_r = [0.0, 0.0, 4.0]
        self.elbow_l = [-8.0, 0.0, 0.0]
        self.elbow_r = [-8.0, 0.0, 0.0]

    def copy(self):
        return copy.deepcopy(self)

    def arms(self, arm, elbow):
        self.arm_l, self.arm_r = list(arm), list(arm)
        self.elbow_l, self.elbow_r = list(elbow), list(elbow)
        return self

    def legs(self, leg, knee):
        self.leg_l, self.leg_r = list(leg), list(leg)
        self.knee_l = self.knee_r = knee
        return self


def mirrored(e):
    return (e[0], -e[1], -e[2])


def bones(p):
    """{bone: (euler, offset from rest)} of a pose."""
    return {
        "pinggul_ayah": (tuple(p.hips), (0, p.hips_y - HIP_HEIGHT, p.hips_z)),
        "badan_ayah": (tuple(p.body), (0, p.chest, 0)),
        "kaki_kiri_ayah": (mirrored(p.leg_l), (0, 0, 0)),
        "kaki_kanan_ayah": (tuple(p.leg_r), (0, 0, 0)),
        "lutut_kiri_ayah": ((p.knee_l, 0, 0), (0, 0, 0)),
        "lutut_kanan_ayah": ((p.knee_r, 0, 0), (0, 0, 0)),
        # The feet stay level with the floor, whatever the thigh and the knee do above them.
        "telapak_kiri_ayah": ((-(p.leg_l[0] + p.knee_l + p.hips[0]), 0, 0), (0, 0, 0)),
        "telapak_kanan_ayah": ((-(p.leg_r[0] + p.knee_r + p.hips[0]), 0, 0), (0, 0, 0)),
        "lengan_kiri_ayah": (mirrored(p.arm_l), (0, 0, 0)),
        "lengan_kanan_ayah": (tuple(p.arm_r), (0, 0, 0)),
        "siku_kiri_ayah": (mirrored(p.elbow_l), (0, 0, 0)),
        "siku_kanan_ayah": (tuple(p.elbow_r), (0, 0, 0)),
    }


def reach(thigh, knee):
    """How far below the hip joint a leg reaches."""
    return THIGH * math.cos(math.radians(thigh)) + SHIN * math.cos(math.radians(thigh + knee))


# --- standing and walking ---

def standing():
    return Pose()


def breathing():
    """Standing still, breathing: the chest rises and the shoulders open a little."""
    inhale = standing()
    inhale.chest = 0.008
    inhale.arm_l[2] = inhale.arm_r[2] = 6
    inhale.body[0] = -1
    return [(0, standing()), (1.8, inhale), (4.0, standing())]


# The game walks him at 1.1 m/s and draws him at 1.75 m: in his model's size (1.9 m), the speed
# at which his feet must go back under him while they stand on the floor.
WALKING_SPEED = 1.1 * 1.9 / 1.75
FPS = 30  # the clips' keys, one a frame
BOB = 0.04  # how far his hips rise and fall as he walks


def leg_to(ahead, up, hips_y):
    """The thigh's swing (x, below zero forwards) and the knee's bend that put the end of the
    shin `ahead` of the hip joint and `up` above the floor, the knee forwards."""
    down = hips_y - up
    d = min(math.hypot(ahead, down), (THIGH + SHIN) * 0.9999)
    knee = math.acos(max(-1.0, min(1.0, (d * d - THIGH * THIGH - SHIN * SHIN) / (2 * THIGH * SHIN))))
    thigh = math.atan2(ahead, down) + math.asin(SHIN * math.sin(knee) / d)
    return -math.degrees(thigh), math.degrees(knee)


def walking(period, stance, lift, arm_swing, lean, twist, bend=4):
    """One walking cycle at WALKING_SPEED. Each foot stands on the floor for `stance` of the
    cycle, going back under him at his speed, then swings forwards `lift` above the floor; the
    other foot half a cycle later. The hips ride as high as the standing legs reach with the
    knee `bend` degrees, so they rise over a foot and sink as his weight goes from one to the
    other (by BOB at most); each arm swings with the other side's leg."""
    steps = round(period * FPS)
    period = steps / FPS
    stride = WALKING_SPEED * stance * period  # how far a standing foot goes back under him
    reach_bent = (THIGH + SHIN) * math.cos(math.radians(bend) / 2)

    def foot(phase):
        """Where a foot is, ahead of the hip joint and above the floor, `phase` into its cycle
        (0 as it comes down in front)."""
        phase %= 1.0
        if phase < stance:
            return stride / 2 - stride * phase / stance, SOLE, True
        # Over the floor it eases from still to still, as it goes a whole cycle's way ahead while
        # he goes on.
        u = (phase - stance) / (1 - stance)
        along = u * u * (3 - 2 * u)
        cycle = WALKING_SPEED * period
        return -stride / 2 + cycle * along - (cycle - stride) * u, SOLE + lift * math.sin(math.pi * u), False

    # With both feet on the floor his hips are lowest; over one foot they rise at most BOB more,
    # the knee bending a little more instead.
    lowest = math.sqrt(reach_bent ** 2 - (stride / 2) ** 2) + SOLE
    keys = []
    for i in range(steps + 1):
        phase = i / steps
        right, left = foot(phase), foot(phase + 0.5)
        hips_y = min(math.sqrt(max(0.0, reach_bent ** 2 - ahead ** 2)) + SOLE
                     for ahead, _, standing in (right, left) if standing) if right[2] or left[2] else HIP_HEIGHT
        p = Pose()
        p.hips_y = min(hips_y, lowest + BOB)
        p.leg_r[0], p.knee_r = leg_to(right[0], right[1], p.hips_y)
        p.leg_l[0], p.knee_l = leg_to(left[0], left[1], p.hips_y)
        # The arms swing against the legs: the right one forwards as the left foot comes down.
        c = math.cos(2 * math.pi * phase)
        p.arm_r[0] = arm_swing * c
        p.arm_l[0] = -arm_swing * c
        p.elbow_r[0] = -12 - 0.4 * arm_swing * max(0.0, -c)
        p.elbow_l[0] = -12 - 0.4 * arm_swing * max(0.0, c)
        p.body = [lean, twist * c, 0]
        keys.append((i / FPS, p))
    return keys


# --- at the door, the lamp ---

def at_the_door():
    """In the doorway, leaning in, his right hand up on the door's frame."""
    p = Pose()
    p.body = [7, 6, -3]
    p.leg_r = [-8, 0, 0]
    p.leg_l = [5, 0, 0]
    p.knee_l = 6
    p.arm_r = [-140, 0, -8]
    p.elbow_r = [-30, 0, 0]
    p.elbow_l = [-14, 0, 0]
    return p


def reaching_for_the_lamp(press):
    """A step towards the bedside lamp, bent over it, his right hand out to its switch."""
    p = Pose()
    p.hips_z = 0.4
    p.leg_r = [-38, 0, 2]
    p.knee_r = 40
    p.leg_l = [24, 0, 2]
    p.knee_l = 4
    p.hips_y = reach(-38, 40) + SOLE
    p.body = [34 + 3 * press, 0, 0]
    p.arm_r = [-74 + 8 * press, 0, 6]
    p.elbow_r = [-6 + 4 * press, 0, 0]
    p.arm_l = [14, 0, 12]
    p.elbow_l = [-20, 0, 0]
    return p


# --- sitting on the edge of the bed ---

SEAT_BACK = 0.40  # how far behind his feet his hips come down on the bed's edge


def seat(hips_z, thigh):
    """Legs for hips `hips_z` behind his standing place with the thighs at `thigh`: the knee
    bends so that the feet stay where he stood, and the hips ride at the height the legs then
    reach."""
    p = Pose()
    ahead = hips_z + THIGH * math.sin(math.radians(-thigh))  # the knee, ahead of where he stood
    shin = -math.degrees(math.asin(max(-1.0, min(1.0, -ahead / SHIN))))
    p.legs([thigh, 0, 4], shin - thigh)
    p.hips_z = hips_z
    p.hips_y = reach(thigh, shin - thigh) + SOLE
    return p


# His hip joints sitting on the bed: the quilt's top (0.505 m where he is drawn 1.75 m tall,
# 0.548 m in his model's size) and the depth of his seat below the joints.
SEAT_HEIGHT = 0.69


def seat_at(hips_z, hips_y):
    """The seat of `seat` whose hips come down to `hips_y`: the thighs rise towards level as
    the hips go down."""
    low, high = -89.0, 0.0
    for _ in range(40):
        mid = (low + high) / 2
        if seat(hips_z, mid).hips_y > hips_y:
            high = mid
        else:
            low = mid
    return seat(hips_z, (low + high) / 2)


def sitting():
    """On the bed's edge, his feet on the floor where he stood, thighs about level to the
    knees, leaning a little towards her, hands resting on his thighs."""
    p = seat_at(-SEAT_BACK, SEAT_HEIGHT)
    p.leg_l[2] = p.leg_r[2] = 7
    p.body = [8, 0, 0]
    p.arms([-24, 0, 9], [-52, 0, 0])
    return p


def sitting_down():
    """Bending over his feet, lowering himself back with a hand behind him towards the bed, and
    the seat."""
    crouch = seat(-0.12, -35)
    crouch.body = [30, 0, 0]
    crouch.arms([-40, 0, 8], [-20, 0, 0])
    lowering = seat(-0.3, -55)
    lowering.body = [24, 0, 0]
    lowering.arm_l = [24, 0, 16]
    lowering.elbow_l = [-6, 0, 0]
    lowering.arm_r = [-30, 0, 10]
    lowering.elbow_r = [-30, 0, 0]
    return [(0, standing()), (0.4, crouch), (0.75, lowering), (1.05, sitting())]


# --- the guessing game: he sits and imitates ---

def to_and_fro(a, b, period):
    return [(0, a), (period / 2, b), (period, a)]


def telling():
    """Telling her about the game and waiting for her guess: his right hand turns as he talks."""
    a = sitting()
    a.arm_r = [-45, 0, 16]
    a.elbow_r = [-65, 0, 0]
    b = a.copy()
    b.arm_r = [-52, 0, 22]
    b.elbow_r = [-78, 0, 0]
    b.body[1] = -4
    return to_and_fro(a, b, 2.4)


def cat():
    """Both hands up before his chest as paws, pawing one after the other."""
    a = sitting()
    a.body = [12, 0, 0]
    a.arms([-58, 0, 6], [-85, 0, 0])
    b = a.copy()
    a.arm_l[0] -= 14
    b.arm_r[0] -= 14
    b.body[2] = -3
    a.body[2] = 3
    return to_and_fro(a, b, 0.8)


def duck():
    """Hands at his armpits, elbows flapping like wings."""
    down = sitting()
    down.body = [8, 0, 0]
    down.arms([-10, 0, 18], [-150, 0, 0])
    up = down.copy()
    up.arm_l[2] = up.arm_r[2] = 62
    up.chest = 0.02
    return to_and_fro(down, up, 0.42)


def dog():
    """Leaning forwards on his hands, jerking forwards with each bark."""
    back = sitting()
    back.body = [14, 0, 0]
    back.arms([-62, 0, 10], [-15, 0, 0])
    bark = back.copy()
    bark.body[0] = 30
    bark.arms([-75, 0, 12], [-10, 0, 0])
    return [(0, back), (0.12, bark), (0.3, back), (0.55, back)]


def wings(bank):
    p = sitting()
    p.arms([-8, 0, 86], [-4, 0, 0])
    p.body = [10, 0, bank]
    return p


def hands_up(arm):
    p = sitting()
    p.arms([arm, 0, 12], [-10, 0, 0])
    p.body = [0, 0, 0]
    return p


def bomb_exploding():
    low = hands_up(-90)
    blast = sitting()
    blast.arms([-35, 0, 115], [-10, 0, 0])
    blast.body = [-14, 0, 0]
    blast.chest = 0.02
    after = blast.copy()
    after.arms([-30, 0, 70], [-25, 0, 0])
    after.body = [-6, 0, 0]
    after.chest = 0
    return [(0, low), (0.12, blast), (0.7, blast), (1.6, after)]


def laughing():
    """Laughing: sitting back on his hands' weight, his shoulders shaking."""
    a = sitting()
    a.body = [-6, 0, 0]
    a.arms([-30, 0, 14], [-50, 0, 0])
    b = a.copy()
    b.body = [-10, 0, 2]
    b.chest = 0.012
    b.arm_l[2] = b.arm_r[2] = 18
    return to_and_fro(a, b, 0.36)


def clips():
    """(name, keys) of every clip, keys as (seconds, Pose)."""
    lamp_reach, lamp_press = reaching_for_the_lamp(0), reaching_for_the_lamp(1)
    return [
        ("telling", telling()),
        ("cat", cat()),
        ("duck", duck()),
        ("dog", dog()),
        ("jet taking off", [(0, sitting()), (0.5, wings(0))]),
        ("jet flying", [(0, wings(0)), (0.6, wings(14)), (1.8, wings(-14)), (2.4, wings(0))]),
        ("bomb falling", [(0, hands_up(-120)), (0.3, hands_up(-165)), (1.75, hands_up(-95))]),
        ("bomb exploding", bomb_exploding()),
        ("laughing", laughing()),
        ("standing", breathing()),
        ("walking", walking(1.0, 0.5, 0.075, 18, 3, 3)),
        ("at the door", [(0, standing()), (0.6, at_the_door())]),
        ("switching on the lamp", [(0, standing()), (0.6, lamp_reach), (1.05, lamp_reach), (1.2, lamp_press),
                                   (1.35, lamp_press), (1.5, lamp_reach)]),
        ("sitting down", sitting_down()),
        ("walking slowly", walking(1.15, 0.5, 0.06, 9, 7, 2)),
    ]
