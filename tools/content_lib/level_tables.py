"""The level tables: one entry per level of each mode, in level order. How many levels a mode has is
set by content/rules/modes.json, and each table must hold exactly that many; the level's rules (time
limit, clock, task and its count) are in content/rules/levels.json.

Each entry's fields:
  route        node ids of the drive, each joined to the next by a road of the world
  stops        [node, t]: a stop on the leg that leaves `node`, at fraction t of it; the last is the
               level's end point (2 to 6 stops); race levels have none. The GPS leads the bus the
               shortest way from stop to stop: the route between two stops must be that way, so it
               turns only where no other way is as short (next to a stop, or where the map allows)
  fares        [node, t]: fare zones on the route (paid on entry); [node, t, 2] where the route passes
               the node a second time (so for fuel, fuelcans and speedchecks)
  coins, cash  how many coins or cash items to spread along the route (a task's count of them, or more)
  gifts        how many gift boxes (300 coins each) to spread along the route
  credits      1: a credit station half way along the route (pays, then opens the reward multiplier)
  checkpoints  how many checkpoint gates to spread along the route (a task's count, or more)
  hazards      breakable barrels, trees and traffic lights beside the kerb (city 8 to 10)
  fuel         [node, t]: filling stations; fuelcans: [node, t]: fuel cans
  speedchecks  [node, t]: speed-check zones (a sign stands 120 m before each)
  mines, barriers  landmines and barriers beside the track (off-road)
  scripted_bus another bus (tag "bus1") that serves one of the stops (city 4) once it is armed:
               {"stop": which stop (from 1), "roads": the roads it drives, beginning with the stop's,
               "hold": the stop's t on the first, "park": where on the last it ends its drive}
  start_t      where on the first leg the bus starts (fraction); a race's finish lies 220 m before its end
  grid_gap     race: metres the player's bus starts ahead of the opponent (the early races' head start)
  text         the mission text shown in the level description; it states the level's rule numbers
               through {timeLimit} (a duration: "6 minutes 20 seconds") and {taskCount}
"""


def chain(text):
    return text.split()


# ---------------------------------------------------------------------------------------------
# City. Early levels have 2 or 3 stops on short routes; later ones cross the city.

CITY = [
    {"route": chain("r1c1 r1c2 r1c3 r1c4"), "stops": [["r1c2", 0.5], ["r1c3", 0.6]], "fares": [["r1c2", 0.15]],
     "text": "Your first shift! Drive along Elm Street, pick up the passengers at the stop and bring them to "
             "the next stop on Elm Street."},
    {"route": chain("r3c4 r3c3 r2c3 r2c2 r2c1"), "stops": [["r3c3", 0.6], ["r2c2", 0.5]],
     "fares": [["r2c3", 0.2]],
     "text": "Pick up the passengers on Church Street and take them along Central Avenue to the City Park stop."},
    {"route": chain("r0c0 r0c1 r0c2 r1c2 r1c3 r1c4"), "stops": [["r0c1", 0.5], ["r1c2", 0.5], ["r1c3", 0.6]],
     "fares": [["r0c2", 0.3], ["r1c2", 0.15]],
     "text": "Pick up the passengers at 2 stops by the harbour and bring them to Elm Street."},
    {"route": chain("r2c5 r2c4 r3c4 r3c3 r3c2 r3c1"), "stops": [["r2c4", 0.5], ["r3c4", 0.6], ["r3c2", 0.5]],
     "fares": [["r3c4", 0.15]], "scripted_bus": {"stop": 2, "roads": chain("r3c4 r3c3 r4c3 r4c4"), "hold": 0.6,
                                                  "park": 0.7},
     "text": "Pick up the passengers at 2 stops and bring them to Oak Street. Another bus pulls into the stop "
             "on Oak Street ahead of you: wait behind it until it pulls away."},
    {"gifts": 3, "route": chain("r4c0 r4c1 r4c2 r4c3 r3c3 r3c4 r3c5"), "stops": [["r4c2", 0.5], ["r3c3", 0.5], ["r3c4", 0.7]],
     "fares": [["r4c3", 0.3], ["r3c4", 0.2]],
     "text": "Pick up the fans at the stadium stops on Hill Road and bring them to East Lane."},
    {"credits": 1, "route": chain("r1c5 r1c4 r1c3 r0c3 r0c2 r0c1 r0c0 harbour"),
     "stops": [["r1c4", 0.5], ["r0c3", 0.5], ["r0c0", 0.6]], "fares": [["r1c3", 0.3], ["r0c2", 0.2]],
     "text": "Pick up the office workers in the business district and bring them down Harbour Road to the "
             "harbour."},
    {"route": chain("r0c4 r1c4 r2c4 r3c4 r4c4 r4c5 r3c5 r2c5 station"),
     "stops": [["r1c4", 0.5], ["r4c4", 0.5], ["r2c5", 0.6]], "fares": [["r2c4", 0.3], ["r3c4", 0.3]],
     "text": "Drive down Bank Street from the harbour offices: pick up the passengers at 2 stops and bring them "
             "round by East Lane to the Central Station."},
    {"route": chain("r0c5 r0c4 r1c4 r1c3 r1c2 r2c2 r2c1 r2c0"),
     "stops": [["r0c4", 0.5], ["r1c4", 0.6], ["r1c2", 0.5], ["r2c1", 0.6]], "fares": [["r1c3", 0.3], ["r2c2", 0.3]],
     "hazards": 9,
     "text": "Pick up the passengers at 3 stops and bring them to the park. Barrels, trees and traffic lights "
             "line the road: every hit damages the bus."},
    {"route": chain("r4c0 r4c1 r4c2 r3c2 r3c3 r3c4 r4c4 r4c5"),
     "stops": [["r4c1", 0.5], ["r3c2", 0.6], ["r3c4", 0.4], ["r4c4", 0.6]], "fares": [["r4c2", 0.3], ["r3c3", 0.3]],
     "coins": 60, "hazards": 6,
     "text": "Collect at least {taskCount} coins on the way and serve 3 stops before the last one on Hill Road. "
             "You have {timeLimit} - and mind the bus!"},
    {"route": chain("r3c0 r3c1 r2c1 r1c1 r1c2 r0c2 r0c3 r0c4 r0c5 r1c5"),
     "stops": [["r3c1", 0.5], ["r1c1", 0.5], ["r0c2", 0.5], ["r0c4", 0.5], ["r0c5", 0.6]],
     "fares": [["r2c1", 0.3], ["r1c2", 0.3]], "hazards": 9,
     "text": "Pick up the passengers at 4 stops and bring them past the harbour offices to East Lane. The streets "
             "are narrow: keep clear of the barrels and trees."},
    {"gifts": 3, "route": chain("station r2c5 r1c5 r1c4 r0c4 r0c3 r1c3 r2c3 r3c3 r3c2 r3c1"),
     "stops": [["r2c5", 0.5], ["r1c4", 0.5], ["r0c3", 0.5], ["r3c3", 0.5], ["r3c2", 0.6]],
     "fares": [["r1c5", 0.3], ["r0c4", 0.3], ["r2c3", 0.3]],
     "text": "Pick up the travellers at the Central Station and 3 more stops and bring them down Church Street "
             "to Oak Street."},
    {"route": chain("r3c0 r4c0 r4c1 r4c2 r4c3 r4c4 r4c5 r3c5 r2c5 station quay4"),
     "stops": [["r4c1", 0.6], ["r4c3", 0.5], ["r4c5", 0.5], ["station", 0.75]],
     "fares": [["r4c2", 0.3], ["r4c4", 0.3], ["r3c5", 0.3]], "fuel": [["r4c4", 0.65]],
     "text": "Try the automatic drive: tap MANUAL to switch to AUTO and let the bus hold its speed, steer along Hill Road and up "
             "East Lane, pick up the passengers at 3 stops and bring them past the Central Station to the Quay "
             "Road."},
    {"gifts": 3, "route": chain("stadium r4c2 r4c1 r4c0 r3c0 r2c0 r1c0 r1c1 r1c2 r1c3 r1c4 r1c5 r2c5 station quay4"),
     "stops": [["r4c2", 0.5], ["r4c0", 0.5], ["r1c0", 0.5], ["r1c3", 0.5], ["r1c5", 0.5], ["station", 0.5]],
     "fares": [["r4c1", 0.3], ["r2c0", 0.3], ["r1c2", 0.3]], "fuel": [["r3c0", 0.4]],
     "text": "A long round: pick up the passengers at 5 stops and bring them past the Central Station to the "
             "Quay Road. Fill up at the filling station on West Lane if the tank runs low."},
    {"route": chain("harbour r0c0 r1c0 r1c1 r2c1 r3c1 r4c1 r4c2 r3c2 r3c3 r3c4 r3c5"),
     "stops": [["r1c0", 0.5], ["r1c1", 0.5], ["r4c1", 0.5], ["r4c2", 0.5], ["r3c2", 0.5], ["r3c4", 0.6]],
     "fares": [["r2c1", 0.3], ["r3c3", 0.3]], "cash": 60, "fuel": [["r3c1", 0.3]],
     "text": "Collect at least {taskCount} cash bundles along the route and serve 5 stops before the last one "
             "on Oak Street. You have {timeLimit}."},
    {"credits": 1, "route": chain("r3c1 r3c2 r3c3 r2c3 r1c3 r1c4 r1c5"),
     "stops": [["r3c2", 0.5], ["r2c3", 0.5], ["r1c3", 0.4], ["r1c4", 0.6]], "fares": [["r3c3", 0.3]],
     "text": "The clock starts with the engine: pick up the passengers at 3 stops and reach East Lane within "
             "{timeLimit}."},
    {"route": chain("r0c0 r0c1 r1c1 r2c1 r2c2 r2c3 r2c4 r3c4 r4c4 r4c5"), "start_t": 0.3,
     "stops": [["r0c1", 0.6], ["r2c1", 0.5], ["r2c3", 0.5], ["r3c4", 0.5], ["r4c4", 0.6]],
     "fares": [["r1c1", 0.3], ["r2c2", 0.3], ["r2c4", 0.3]],
     "text": "Rush hour! Pick up the commuters at 4 stops and bring them to Hill Road within {timeLimit}. "
             "Arrive in time for a big bonus."},
    {"route": chain("r1c5 r2c5 station quay4 quay3 quay2 quay1 harbour r0c0 r0c1 r0c2 r0c3 r1c3"),
     "stops": [["r2c5", 0.5], ["station", 0.4], ["quay2", 0.5], ["harbour", 0.5], ["r0c0", 0.5], ["r0c3", 0.6]],
     "fares": [["quay4", 0.3], ["quay1", 0.5], ["r0c2", 0.3]], "cash": 56, "fuel": [["quay3", 0.5]],
     "text": "Collect at least {taskCount} cash bundles on the way from the Central Station along the Quay Road "
             "to the harbour, and serve 5 stops before the last one on Church Street."},
    {"route": chain("harbour r0c0 r0c1 r1c1 r2c1 r3c1 r3c2 r2c2 r1c2 r1c3 r2c3 r3c3 r4c3 r4c2 stadium"),
     "stops": [["r0c0", 0.5], ["r3c1", 0.5], ["r1c2", 0.5], ["r1c3", 0.5], ["r4c3", 0.5], ["r4c2", 0.6]],
     "fares": [["r1c1", 0.3], ["r2c2", 0.3], ["r3c3", 0.3]], "checkpoints": 6, "fuel": [["r2c3", 0.3]],
     "text": "Drive through at least {taskCount} checkpoints and serve 5 stops before the last one at the "
             "stadium. No hurry today: the clock stands still."},
    {"route": chain("r4c5 r3c5 r2c5 r1c5 r0c5 r0c4 r0c3 r0c2 r0c1 r0c0 r1c0 r2c0 r2c1 r2c2 r2c3 r2c4 r2c5 "
                    "station"),
     "stops": [["r2c5", 0.5], ["r0c5", 0.5], ["r0c2", 0.5], ["r0c0", 0.5], ["r2c0", 0.5], ["r2c5", 0.6]],
     "fares": [["r0c4", 0.3], ["r0c1", 0.3], ["r2c2", 0.3]], "fuel": [["r0c3", 0.6]],
     "text": "Pick up the passengers at 5 stops and bring them to the Central Station. The brakes are worn: on "
             "the last straight along Central Avenue they may fail - keep the bus rolling to the stop."},
    {"route": chain("quay3 quay4 station r2c5 r3c5 r4c5 r4c4 r3c4 r2c4 r1c4 r1c3 r2c3 r3c3 r3c2 r3c1 r3c0 r2c0"),
     "start_t": 0.6,
     "stops": [["quay4", 0.5], ["r4c5", 0.5], ["r4c4", 0.5], ["r1c4", 0.5], ["r3c3", 0.6], ["r3c0", 0.3]],
     "fares": [["station", 0.3], ["r2c4", 0.3]], "fuel": [["r2c5", 0.3]],
     "text": "Pick up the passengers at 5 stops. A time bomb arms at the fifth stop: reach the last stop on "
             "West Lane within {timeLimit}!"},
]

# ---------------------------------------------------------------------------------------------
# Highway: longer, faster levels between Westford, Eastbury, Lakeside and the port of Saltmere.

HIGHWAY = [
    {"route": chain("W10 W11 W12 M0 M1 M2 M3 S2 S3 S4"), "stops": [["W11", 0.5], ["S2", 0.6], ["S3", 0.7]],
     "fares": [["M1", 0.5]], "speedchecks": [["M2", 0.6]],
     "text": "Pick up the passengers in Westford, take the motorway east and bring them to the service road stops."},
    {"route": chain("E12 E11 E10 M24 M23 M22 M21 S11 S10 S9 S8"),
     "stops": [["E11", 0.5], ["S11", 0.4], ["S9", 0.6]], "fares": [["M23", 0.5], ["S10", 0.5]],
     "speedchecks": [["M22", 0.5]],
     "text": "Pick up the passengers in Eastbury, take the motorway west and the ramp down to the service road, "
             "and bring them to its stops."},
    {"credits": 1, "gifts": 2, "route": chain("S3 S4 S5 S6 N0 N1 N2 N3 N4 N5 N6 N7 N8 N9 N10 L0"),
     "stops": [["S3", 0.6], ["S4", 0.6], ["N10", 0.6]], "fares": [["S5", 0.5], ["N3", 0.5]],
     "speedchecks": [["N2", 0.5], ["N6", 0.5]], "fuel": [["N1", 0.4]],
     "text": "Pick up the hikers at 2 stops on the service road and bring them up the North Road to Lakeside."},
    {"route": chain("W00 W01 W02 W12 M0 M1 M2 M3 M4 M5 M6 C0 C1 C2 C3 C4 C5 P21 P11"),
     "stops": [["W01", 0.5], ["C1", 0.5], ["C4", 0.5], ["P21", 0.6]], "fares": [["M2", 0.5], ["C2", 0.5]],
     "speedchecks": [["M4", 0.5]], "fuel": [["C3", 0.5]],
     "text": "Pick up the passengers in Westford, take the motorway east and the Coast Road south, and bring "
             "them to the port of Saltmere."},
    {"route": chain("P00 P01 P11 P21 C5 C6 C7 C8 C9 C10 M18 M19 M20 M21 M22 M23 M24 E10 E00"),
     "stops": [["P01", 0.5], ["C7", 0.5], ["C9", 0.5], ["E10", 0.6]], "fares": [["C6", 0.5], ["M20", 0.5]],
     "speedchecks": [["M22", 0.5]], "fuel": [["C8", 0.5]],
     "text": "Market day: pick up the traders in Saltmere and on the Coast Road and bring them up to the "
             "motorway and east to Eastbury."},
    {"route": chain("S0 S1 S2 S3 S4 S5 S6 N0 S7 S8 S9 S10 S11 S12"),
     "stops": [["S1", 0.5], ["S3", 0.5], ["N0", 0.4], ["S8", 0.5], ["S11", 0.6]],
     "fares": [["S2", 0.5], ["S5", 0.5], ["S9", 0.5]], "speedchecks": [["S4", 0.5], ["S10", 0.5]],
     "fuel": [["S7", 0.4]],
     "text": "The local service: drive the whole service road and serve 4 stops before the last one near "
             "Eastbury."},
    {"route": chain("S9 S10 S11 M21 M20 M19 M18 M17 M16 M15 M14 M13 M12 N0 N1 N2 N3 N4 N5 N6 N7 N8 N9 N10 L1"),
     "stops": [["S10", 0.5], ["N2", 0.5], ["N7", 0.5], ["N10", 0.6]], "fares": [["M19", 0.5], ["N4", 0.5]],
     "speedchecks": [["M18", 0.5], ["M14", 0.5], ["N5", 0.5]], "fuel": [["M17", 0.5]],
     "text": "A long run: pick up the passengers on the service road near Eastbury and at 2 stops on the North "
             "Road, and bring them to Lakeside."},
    {"route": chain("W20 W21 W22 W12 M0 M1 M2 M3 M4 M5 M6 M7 M8 M9 M10 M11 M12 M13 M14 M15 M16 M17 M18 M19 "
                    "M20 M21 M22 M23 M24 E10 E11 E12"),
     "stops": [["W21", 0.5], ["W22", 0.5], ["E10", 0.5], ["E11", 0.6]],
     "fares": [["M3", 0.5], ["M10", 0.5], ["M17", 0.5], ["M22", 0.5]],
     "speedchecks": [["M5", 0.5], ["M13", 0.5], ["M20", 0.5]], "fuel": [["M11", 0.5]],
     "text": "The coast-to-coast express: pick up the passengers in Westford and bring them the whole length of "
             "the motorway to Eastbury."},
    {"route": chain("P10 P11 P21 C5 C4 C3 C2 C1 C0 M6 M7 M8 M9 M10 M11 M12 M13 M14 M15 S8 S9 S10"),
     "stops": [["P11", 0.5], ["C3", 0.5], ["S8", 0.5], ["S9", 0.6]], "fares": [["C2", 0.5], ["M10", 0.5]],
     "speedchecks": [["M8", 0.5], ["M11", 0.5]], "fuel": [["M9", 0.5]],
     "text": "Pick up the passengers in Saltmere and on the Coast Road, take the motorway east and bring them "
             "to the service road stops."},
    {"route": chain("W10 W11 W12 M0 M1 M2 M3 M4 M5 M6 C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 M18 M19 M20 M21 M22 M23 "
                    "M24 E10 E11 E12"),
     "stops": [["W11", 0.5], ["C2", 0.5], ["C5", 0.5], ["C8", 0.5], ["E11", 0.6]],
     "fares": [["M3", 0.5], ["C3", 0.5], ["C7", 0.5], ["M21", 0.5]],
     "speedchecks": [["M5", 0.5], ["M20", 0.5]], "fuel": [["C5", 0.3]],
     "text": "The grand tour: pick up the passengers in Westford and at 3 stops along the Coast Road by "
             "Saltmere, and bring them to Eastbury."},
]

# Race: races against a computer-driven bus, in the highway scene after the highway levels.
RACE = [
    {"grid_gap": 30, "route": chain("M2 M3 M4 M5 M6 M7 M8"), "text": "Race to the finish on the motorway."},
    {"grid_gap": 26, "route": chain("M14 M15 M16 M17 M18 M19 M20 M21 M22"), "text": "Race east to the finish."},
    {"grid_gap": 22, "route": chain("M22 M21 M20 M19 M18 M17 M16 M15 M14 M13 M12"), "text": "Race west to the finish."},
    {"grid_gap": 18, "route": chain("M10 M11 M12 N0 N1 N2 N3 N4 N5 N6"), "text": "Race up the North Road."},
    {"grid_gap": 15, "route": chain("N10 N9 N8 N7 N6 N5 N4 N3 N2 N1 N0 M12 M13 M14 M15 M16"), "text": "Race down from Lakeside."},
    {"grid_gap": 12, "route": chain("M0 M1 M2 M3 M4 M5 M6 M7 M8 M9 M10 M11 M12"), "text": "Race from Westford to the junction."},
    {"grid_gap": 9, "route": chain("M24 M23 M22 M21 M20 M19 M18 M17 M16 M15 M14 M13 M12"), "text": "Race from Eastbury."},
    {"grid_gap": 6, "route": chain("M6 M7 M8 M9 M10 M11 M12 M13 M14 M15 M16 M17 M18"), "text": "Race through the middle."},
    {"grid_gap": 10, "route": chain("M8 M9 M10 M11 M12 N0 N1 N2 N3 N4 N5 N6 N7 N8 N9 N10"), "text": "Race to Lakeside."},
    {"grid_gap": 0, "route": chain("M0 M1 M2 M3 M4 M5 M6 M7 M8 M9 M10 M11 M12 M13 M14 M15 M16 M17 M18 M19 M20 M21 M22 M23 M24"),
     "text": "The grand race: the whole motorway."},
]

# Off-road: slower levels with climbs on dirt tracks.
OFFROAD = [
    {"route": chain("X0 X1 X2 X3 X4 X5 X6 X7 X8 X9"), "stops": [["X3", 0.5], ["X8", 0.4]], "fares": [["X6", 0.5]],
     "text": "Pick up the villagers on the village track and bring them to the village square."},
    {"credits": 1, "route": chain("R0 R1 R2 R3 R4 R5 R6 Q0 Q1 Q2 Q3"), "stops": [["R2", 0.5], ["R5", 0.5], ["Q2", 0.6]],
     "fares": [["R3", 0.5]], "barriers": 2,
     "text": "Pick up the quarry workers at 2 stops on the ring track and bring them up to the quarry."},
    {"route": chain("R30 R29 R28 R27 R26 R25 R24 X0 X1 X2 X3 X4"), "stops": [["R28", 0.5], ["R26", 0.5], ["X3", 0.6]],
     "fares": [["R27", 0.5], ["X1", 0.5]], "mines": 3,
     "text": "Pick up the passengers at 2 stops on the ring track and bring them to the village. Old landmines "
             "lie beside the track - stay on it!"},
    {"gifts": 2, "route": chain("R8 R9 R10 R11 R12 R13 R14 R15 R16 R17 R18 K0 K1 K2 K3"),
     "stops": [["R10", 0.5], ["R13", 0.5], ["R16", 0.5], ["K2", 0.6]],
     "fares": [["R14", 0.5]], "mines": 4, "fuelcans": [["R15", 0.5]],
     "text": "Pick up the tourists at 3 stops on the ring track and climb to the lookout. Beware the landmines."},
    {"route": chain("F3 F2 F1 F0 R30 R31 R32 R33 R34 R35 R36 YS0 YS1 YS2 YS3"),
     "stops": [["F1", 0.5], ["R31", 0.5], ["R35", 0.5], ["YS2", 0.6]], "fares": [["R33", 0.5]], "barriers": 3,
     "text": "Pick up the farm hands at the farm and 2 stops on the ring track and bring them to the valley "
             "track."},
    {"route": chain("YN7 YN6 YN5 YN4 YN3 YN2 YN1 YN0 X8 X9 X10 X11 X12 X13 X14 X15 X16 R0"),
     "stops": [["YN4", 0.5], ["YN1", 0.5], ["X10", 0.5], ["X14", 0.5], ["X16", 0.5]],
     "fares": [["YN2", 0.5], ["X12", 0.5]], "barriers": 3, "fuelcans": [["X11", 0.5]],
     "text": "Pick up the passengers at 4 stops on the ridge and village tracks and bring them to the ring "
             "track."},
    {"route": chain("R33 R34 R35 R36 R37 R38 R39 R40 R41 R42 R43 R44 R45 R46 R47 R0 R1 R2 R3"),
     "stops": [["R36", 0.5], ["R40", 0.5], ["R44", 0.5], ["R47", 0.5], ["R2", 0.6]],
     "fares": [["R38", 0.5], ["R42", 0.5], ["R46", 0.5]], "mines": 4, "fuelcans": [["R41", 0.5]],
     "text": "The eastern ring: pick up the passengers at 4 stops and bring them to the quarry turn-off."},
    {"route": chain("Q3 Q2 Q1 Q0 R6 R7 R8 R9 R10 R11 R12 YN7 YN6 YN5 YN4 YN3 YN2 YN1 YN0 X8"),
     "stops": [["Q0", 0.4], ["R7", 0.5], ["R10", 0.5], ["YN5", 0.5], ["YN1", 0.6]],
     "fares": [["R8", 0.5], ["YN3", 0.5]], "mines": 5, "barriers": 2, "fuelcans": [["R11", 0.5]],
     "text": "Pick up the quarry workers and 3 more stops and bring them down the ridge track to the village "
             "square."},
    {"route": chain("K3 K2 K1 K0 R18 R19 R20 R21 R22 R23 R24 R25 R26 R27 R28 R29 R30 F0 F1 F2 F3"),
     "stops": [["K1", 0.5], ["R19", 0.5], ["R22", 0.5], ["R26", 0.5], ["R29", 0.5], ["F2", 0.6]],
     "fares": [["R20", 0.5], ["R24", 0.5], ["R28", 0.5]], "mines": 5, "barriers": 3,
     "fuelcans": [["R23", 0.5]],
     "text": "From the lookout to the farm: pick up the passengers at 5 stops along the western ring."},
    {"route": chain("X0 X1 X2 X3 X4 X5 X6 X7 X8 YS7 YS6 YS5 YS4 YS3 YS2 YS1 YS0 R36 R37 R38 R39 R40 R41 R42 R43 R44 R45 R46 "
                    "R47 R0 R1 R2 R3 R4 R5 R6 Q0 Q1 Q2 Q3"),
     "stops": [["X3", 0.5], ["X6", 0.5], ["YS1", 0.5], ["R39", 0.5], ["R45", 0.5], ["Q2", 0.6]],
     "fares": [["X4", 0.5], ["R38", 0.5], ["R43", 0.5], ["R2", 0.5]], "mines": 6, "barriers": 4,
     "fuelcans": [["R41", 0.5], ["R4", 0.5]],
     "text": "The grand tour: pick up the passengers at 5 stops across the valley and bring them to the quarry."},
]


# The tables by the name modes.json gives each mode, with the prefix of each level's content root
# (followed by the two-digit level number).
MODE_TABLES = {
    "city": ("City", CITY),
    "highway": ("Highway", HIGHWAY),
    "race": ("Race", RACE),
    "offroad": ("OffRoad", OFFROAD),
}


def resolve_legs(spec):
    """Turns [node, t] entries into [leg, t] on the level's route. A route may pass a junction twice:
    each stop is looked for from the previous stop's leg on, and any other entry names the pass it
    means with a third member ([node, t, 2]: the leg that leaves the node the second time)."""
    route = spec["route"]

    def leg_of(node, after=0, passing=1):
        legs = [i for i, n in enumerate(route[:-1]) if n == node and i >= after]
        if len(legs) < passing:
            raise ValueError("%s is not on the route %s%s" % (node, " ".join(route),
                                                              " that often" if legs else ""))
        return legs[passing - 1]

    out = dict(spec)
    stops, after = [], 0
    for node, t in spec.get("stops", []):
        after = leg_of(node, after)
        stops.append([after, t])
    if stops:
        out["stops"] = stops
    for key in ("fares", "fuel", "fuelcans", "speedchecks"):
        if key in spec:
            out[key] = [[leg_of(e[0], 0, e[2] if len(e) > 2 else 1), e[1]] for e in spec[key]]
    return out
