#!/usr/bin/env bash
# Runs the gobble program the way a player and a developer would and checks what it says.
# Usage: gobble_cli_test.sh GOBBLE ASSETS
set -u
gobble="$1"
assets="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() {  # name, expected exit code, command...
  local name="$1" want="$2"
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -eq "$want" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $name: exit $got, wanted $want"
    tail -5 "$work/err"
  fi
}

expect_text() {  # name, file, text
  if grep -qF -- "$3" "$2"; then passed=$((passed + 1)); else
    failed=$((failed + 1))
    echo "FAIL $1: \"$3\" not in $2"
  fi
}

check "headless frames" 0 "$gobble" --assets "$assets" --data-dir "$work/data" --headless --frames 60
expect_text "start-up order" "$work/err" "[Start] StartCommand Execute end"

# SDL unloads the video driver's libraries at exit, and LeakSanitizer then reports their
# allocations as an unnamed module that no suppression can match; the renderer's own
# tests keep leak checking on.
check "screenshot" 0 env ASAN_OPTIONS=detect_leaks=0 "$gobble" --assets "$assets" --data-dir "$work/data" --headless --screenshot "$work/shot.png" --after 1
if [ -s "$work/shot.png" ] && [ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "FAIL screenshot: no PNG written"
fi

check "trace" 0 "$gobble" --assets "$assets" --data-dir "$work/data" --headless --frames 30 --trace-events "$work/trace.jsonl"
# The player's configuration sets the language before the start command's three events.
if [ "$(head -4 "$work/trace.jsonl" | sed -E 's/.*"key": "([^"]+)".*/\1/' | tr '\n' ' ')" = "Setting_LocaleChanged InitializeCommand SdkCommandSetup StartViewOpen " ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "FAIL trace: first lines are"
  head -4 "$work/trace.jsonl"
fi
expect_text "language stored" "$work/data/prefs.json" '"LanguageCache"'

# Asked for a window with no display and no driver chosen: say why, instead of playing unseen.
check "no display" 1 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 \
  "$gobble" --assets "$assets" --data-dir "$work/data" --frames 30
expect_text "no display says why" "$work/err" \
  "no display found (DISPLAY and WAYLAND_DISPLAY are unset): run with --headless, or set DISPLAY"

# A second game on a folder another one holds plays on without writing the file.
# The game would rewrite this compact text in its own layout.
printf '{"LanguageCache":"rus"}' >"$work/data/prefs.json"
cp "$work/data/prefs.json" "$work/prefs.before"
check "second game on one folder" 0 flock "$work/data/.gobble.lock" "$gobble" --assets "$assets" --data-dir "$work/data" --headless --frames 5
expect_text "second game says why" "$work/err" "another Gobble Galaxy is using $work/data"
if cmp -s "$work/data/prefs.json" "$work/prefs.before"; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL second game on one folder: prefs.json changed"
fi

# Numbers that are no numbers, or out of range, are refused in one short line.
for args in "--headless --after nan --screenshot $work/x.png" "simulate --seconds nan" "simulate --seconds inf" \
  "simulate --seconds -1" "--seed -1" "--seed 18446744073709551616" "--frames 1e400" "--fps 0" "--fps inf"; do
  # shellcheck disable=SC2086
  check "refused: $args" 2 timeout 20 "$gobble" --assets "$assets" --data-dir "$work/data" $args
  if [ "$(wc -l <"$work/err")" -eq 1 ] && ! grep -q '[0-9]\{30\}' "$work/err"; then passed=$((passed + 1)); else
    failed=$((failed + 1))
    echo "FAIL refused: $args: not one short line"
    cat "$work/err"
  fi
done
check "empty data folder" 2 "$gobble" --assets "$assets" --data-dir "" --headless --frames 1

# A frame rate given on the command line outlives the start-up's 30.
# The autoplay answers the screens after a game too: the run goes on to a next game.
check "autoplay game after game" 0 "$gobble" --assets "$assets" --data-dir "$work/autoplay" --headless --autoplay \
  --frames 1800 --dev --no-console --exec play --exec "speed 10"
if grep -qE '^\[Autoplay\] [1-9][0-9]* more games begun' "$work/err"; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL autoplay game after game: no next game was begun"
fi
check "simulate at 60 fps" 0 "$gobble" --fps 60 simulate --seconds 4 --assets "$assets"
expect_text "simulate at 60 fps" "$work/out" '"frames": 240'

# The process environment stays out of the log unless asked for, and its secrets always.
check "quiet environment" 0 env DATABASE_URL=postgres://app:hunter2@db/prod "$gobble" --assets "$assets" --data-dir "$work/data" --headless --frames 1
if grep -q 'startEnv\|hunter2' "$work/err"; then
  failed=$((failed + 1))
  echo "FAIL quiet environment: the environment reached stderr"
else passed=$((passed + 1)); fi
check "debug environment" 0 env GOBBLE_LOG=debug DATABASE_URL=postgres://app:hunter2@db/prod "$gobble" --assets "$assets" --data-dir "$work/data" --headless --frames 1
expect_text "debug environment" "$work/err" "[DATABASE_URL, ****]"
if grep -q hunter2 "$work/err"; then
  failed=$((failed + 1))
  echo "FAIL debug environment: a password reached stderr"
else passed=$((passed + 1)); fi

# A trace on a full disk fails the run, saying so once.
check "trace on a full disk" 1 "$gobble" --assets "$assets" --data-dir "$work/data" --headless --frames 300 --trace-events /dev/full
if [ "$(grep -c 'cannot write the event trace /dev/full' "$work/err")" -eq 1 ]; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL trace on a full disk: not reported exactly once"
fi

# A tool that writes the data folder does not share it: it stops with one line.
check "simulate on a held folder" 1 flock "$work/data/.gobble.lock" "$gobble" simulate --seconds 2 --assets "$assets" --data-dir "$work/data"
expect_text "simulate on a held folder says why" "$work/err" "another Gobble Galaxy is using $work/data"

check "unknown option" 2 "$gobble" --no-such-option
expect_text "unknown option says what" "$work/err" "no-such-option"
check "bad window size" 2 "$gobble" --window 12by34
check "server needs --dev" 2 "$gobble" --server http://127.0.0.1:1/game --headless --frames 1
check "server speaks http only" 2 "$gobble" --dev --server file:///etc/passwd --headless --frames 1

# The development server and the game talking to it: hello out, hello_ack back.
"$gobble" serve --port 0 2>"$work/serve.log" &
serve_pid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/serve.log" && break; sleep 0.05; done
port="$(grep -o '127.0.0.1:[0-9]*' "$work/serve.log" | head -1 | cut -d: -f2)"
check "game with --server" 0 "$gobble" --assets "$assets" --data-dir "$work/data" --dev --headless --frames 3000 \
  --server "http://127.0.0.1:$port/game"
expect_text "hello acknowledged" "$work/err" "[ServerHelloCommand] hello_ack dispatched"
kill -TERM "$serve_pid"
wait "$serve_pid"
serve_exit=$?
if [ "$serve_exit" -eq 0 ]; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL serve: exit $serve_exit after SIGTERM"
fi
expect_text "serve logs the hello" "$work/serve.log" "[Serve] POST /game msgtype=hello"
check "missing assets" 1 "$gobble" --assets "$work/none" --headless --frames 1
expect_text "missing assets names the path" "$work/err" "$work/none"
check "check-data ok" 0 "$gobble" check-data --assets "$assets"

cp -r "$assets" "$work/broken"
printf '{"default": [1, 2]}' >"$work/broken/Config/AppMulti.json"
check "broken AppMulti" 1 "$gobble" --assets "$work/broken" --data-dir "$work/data" --headless --frames 1
expect_text "broken AppMulti names the file" "$work/err" "AppMulti"

check "unknown ads provider" 2 "$gobble" --ads adsense --headless --frames 1
expect_text "ads choices named" "$work/err" "noop"

# The desktop ad network's settings: an impossible one stops the start-up naming its key; a
# network that never fills is retried with a growing back-off while the game goes on.
cp -r "$assets" "$work/dry"
sed -i 's/"ads.desktop-network.fill-rate": 1,/"ads.desktop-network.fill-rate": 1.5,/' "$work/dry/Config/AppMulti.json"
check "bad fill rate" 1 "$gobble" --assets "$work/dry" --data-dir "$work/data" --ads network --headless --frames 1
expect_text "bad fill rate names the key" "$work/err" "ads.desktop-network.fill-rate"
sed -i 's/"ads.desktop-network.fill-rate": 1.5,/"ads.desktop-network.fill-rate": 0,/' "$work/dry/Config/AppMulti.json"
check "no fill" 0 "$gobble" --assets "$work/dry" --data-dir "$work/data" --ads network --headless --frames 600
expect_text "first retry" "$work/err" "ApplovinRewardedAd LoadAd retry 1 in 2 s"
expect_text "third retry" "$work/err" "ApplovinRewardedAd LoadAd retry 3 in 8 s"

# The simulation presses the real buttons and must repeat itself exactly for one seed.
check "simulate" 0 "$gobble" simulate --seconds 60 --seed 4 --assets "$assets"
cp "$work/out" "$work/sim1"
check "simulate again" 0 "$gobble" simulate --seconds 60 --seed 4 --assets "$assets" --trace-events "$work/sim.jsonl"
# Records are written as their log text, never as a bare type name.
if grep -q '"data": "<' "$work/sim.jsonl"; then
  failed=$((failed + 1))
  echo "FAIL simulate trace: data written as a type name"
  grep -m3 '"data": "<' "$work/sim.jsonl"
else passed=$((passed + 1)); fi
if cmp -s "$work/sim1" "$work/out" && grep -q '"games": 1' "$work/out" && grep -q '"eaten": [1-9]' "$work/out"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "FAIL simulate: runs differ or nothing was played"
  cat "$work/sim1" "$work/out"
fi

# The game's options are accepted before or after a subcommand.
check "options after the subcommand" 0 "$gobble" simulate --seconds 20 --seed 4 --assets "$assets" --data-dir "$work/d2"
cp "$work/out" "$work/after"
# Each run its own data folder: a simulation keeps its preferences there.
check "options before the subcommand" 0 "$gobble" --seed 4 --assets "$assets" --data-dir "$work/d3" simulate --seconds 20
cmp -s "$work/after" "$work/out" || {
  failed=$((failed + 1))
  echo "FAIL option order: the two runs differ"
}
check "help of a subcommand" 0 "$gobble" help tour
expect_text "help names the subcommand's argument" "$work/out" "Folder for the screenshots"
check "help of an unknown subcommand" 2 "$gobble" help no-such-tool
check "version" 0 "$gobble" --version --assets "$assets"
expect_text "version and content" "$work/out" "(content "

# With a data folder the simulation keeps its preferences and analytics there, and the
# analytics tool summarises the session; without one it writes nowhere.
check "simulate with a data folder" 0 "$gobble" simulate --seconds 120 --seed 3 --assets "$assets" --data-dir "$work/session"
for text in '"call":"login"' '"event":"mission_1_start"' '"event":"mission_1_level_2"' '_received"' '"event":"ADEVENT_'; do
  expect_text "session analytics $text" "$work/session/analytics.jsonl" "$text"
done
expect_text "session preferences" "$work/session/prefs.json" '"LanguageCache"'
check "analytics summary" 0 "$gobble" analytics --data-dir "$work/session"
expect_text "summary lists mission starts" "$work/out" "mission_1_start"
expect_text "summary lists ad shows" "$work/out" "ADEVENT_"
check "analytics without a journal" 1 "$gobble" analytics --data-dir "$work/nothing-here"
expect_text "no journal says where" "$work/err" "$work/nothing-here"
check "simulate without a data folder" 0 env XDG_DATA_HOME="$work/xdg" HOME="$work/home" "$gobble" simulate --seconds 20 --seed 3 --assets "$assets"
if [ -e "$work/xdg" ] || [ -e "$work/home/.local" ]; then
  failed=$((failed + 1))
  echo "FAIL simulate without a data folder wrote into the user's data folder"
else
  passed=$((passed + 1))
fi

# The summary's shares of play add up: the giant's and the double experience's time lie
# within the time of play, which lies within the run; deaths are hits that emptied the bar.
check "simulate with revives" 0 "$gobble" simulate --seconds 90 --seed 4 --revive --assets "$assets"
field() { grep -o "\"$1\": [0-9.]*" "$work/out" | head -1 | sed 's/.*: //'; }
if awk -v s="$(field seconds)" -v p="$(field playSeconds)" -v g="$(field giantSeconds)" \
     -v d="$(field doubleExpSeconds)" -v h="$(field hits)" -v x="$(field deaths)" -v u="$(field hurtGames)" \
     'BEGIN { exit !(p != "" && g != "" && d != "" && x != "" && u != "" &&
                     p > 0 && p <= s && g <= p && d <= p && x <= h && u <= h) }'; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "FAIL simulate: the summary's play times or deaths do not add up"
  cat "$work/out"
fi

# A recorded run replays to the same state, and a replay leaves the player's data alone.
check "record a simulation" 0 "$gobble" simulate --seconds 20 --seed 6 --assets "$assets" --record "$work/run.gg"
check "replay it" 0 env XDG_DATA_HOME="$work/xdg2" HOME="$work/home2" "$gobble" replay "$work/run.gg" --headless --assets "$assets"
expect_text "replay agrees" "$work/out" "the final state matches"
if [ -e "$work/xdg2" ] || [ -e "$work/home2/.local" ]; then
  failed=$((failed + 1))
  echo "FAIL replay wrote into the user's data folder"
else
  passed=$((passed + 1))
fi
# Developer commands are part of a recording: they run again after the same frame.
check "record commands" 0 "$gobble" --assets "$assets" --data-dir "$work/d6" --dev --headless --exec "level 12; prop bomb" --record "$work/cmd.gg" --frames 120
expect_text "command recorded" "$work/cmd.gg" '[1, "command", "prop bomb"]'
check "replay commands" 0 "$gobble" replay "$work/cmd.gg" --headless --assets "$assets"
check "no recording of a server" 2 "$gobble" --dev --server http://127.0.0.1:1 --record "$work/s.gg" --headless --frames 1
check "no recording of a tour" 2 "$gobble" tour "$work/t" --record "$work/t.gg"
expect_text "record says what it records" "$work/err" "--record records the game or a simulation, not tour"
check "replay of no file" 1 "$gobble" replay "$work/none.gg" --headless --assets "$assets"
expect_text "missing recording named" "$work/err" "cannot read the recording $work/none.gg"
check "balance needs a folder" 2 "$gobble" balance --games 2

# The tour presses through every screen and leaves one picture per screen.
check "tour" 0 env ASAN_OPTIONS=detect_leaks=0 "$gobble" tour "$work/shots" --assets "$assets"
for shot in start settings language group-select lottery lottery-spin play play-props revive ad game-over pause play-thai; do
  if [ -s "$work/shots/$shot.png" ]; then passed=$((passed + 1)); else
    failed=$((failed + 1))
    echo "FAIL tour: no $shot.png"
  fi
done

# The developer shell, scripted from the command line.
check "exec needs dev" 2 "$gobble" --assets "$assets" --headless --exec "level 3"
expect_text "exec needs dev says why" "$work/err" "the command shell exists in development builds (--dev)"
check "exec unreadable file" 2 "$gobble" --assets "$assets" --dev --headless --exec "@$work/no-such-script"
expect_text "exec unreadable file names it" "$work/err" "$work/no-such-script"
printf 'level 12\n# a comment\nprop bomb; nope\n' >"$work/script"
check "exec file" 0 "$gobble" --assets "$assets" --data-dir "$work/dev" --dev --headless --frames 5 --exec "@$work/script"
expect_text "exec sets the level" "$work/err" "[Shell] Evaluate level 12."
expect_text "exec drops a prop" "$work/err" "[Shell] Evaluate prop bomb on the field."
expect_text "exec reports an unknown command" "$work/err" "[Shell] Not found cmd handler nope -- nope"
check "exec then screenshot" 0 env ASAN_OPTIONS=detect_leaks=0 "$gobble" --assets "$assets" --data-dir "$work/dev" --dev --headless --exec "unlock; lang thai" --screenshot "$work/thai.png" --after 1
expect_text "exec unlocks" "$work/dev/prefs.json" '"MaxMissionId": 3'
expect_text "exec sets the language" "$work/dev/prefs.json" '"LanguageCache": "thai"'
if [ -s "$work/thai.png" ]; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL exec then screenshot: no PNG"
fi
check "screenshot command" 0 env ASAN_OPTIONS=detect_leaks=0 "$gobble" --assets "$assets" --data-dir "$work/dev" --dev --headless --exec "level 5; screenshot $work/cmd.png" --screenshot "$work/end.png" --after 1
expect_text "screenshot command writes" "$work/err" "[Dev] screenshot written to $work/cmd.png"
if [ -s "$work/cmd.png" ]; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL screenshot command: no PNG"
fi
# Without the on-screen console the shell and its screenshots are all there.
check "no console needs dev" 2 "$gobble" --assets "$assets" --headless --no-console --frames 1
check "screenshot command without the console" 0 env ASAN_OPTIONS=detect_leaks=0 "$gobble" --assets "$assets" --data-dir "$work/dev" --dev --no-console --headless --exec "screenshot $work/bare.png" --screenshot "$work/end.png" --after 1
expect_text "screenshot command without the console writes" "$work/err" "[Dev] screenshot written to $work/bare.png"

# In another language the tour checks every screen as it goes; a language the game does not
# offer is a wrong command line.
check "tour in Vietnamese" 0 env ASAN_OPTIONS=detect_leaks=0 "$gobble" tour "$work/shots-vietn" --lang vietn --assets "$assets"
if [ -s "$work/shots-vietn/play-props.png" ]; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL tour in Vietnamese: no play-props.png"
fi
check "tour in a language not offered" 2 "$gobble" tour "$work/shots-fr" --lang fr --assets "$assets"
expect_text "the wrong language is named" "$work/err" "fr"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
