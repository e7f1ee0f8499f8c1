#!/usr/bin/env bash
# Makes every sound of the game from synthesis: sox for shots, clicks, jingles and music,
# espeak-ng for the spoken lines. Writes small Ogg Vorbis files (mono, 22 kHz) into
# content/audio/ and rewrites content/audio/clips.json with each file's real length, so the
# audio system ends a sound when the file ends. The files are committed: only a developer
# who changes a sound runs this (Debian: sox libsox-fmt-all espeak-ng).
#
#   tools/gen_sounds.sh            every clip
#   tools/gen_sounds.sh shot_rifle click   only these (clips.json is still rewritten whole)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/audio"
for tool in sox soxi espeak-ng; do
  command -v "$tool" >/dev/null || { echo "gen_sounds: needs $tool (apt-get install sox libsox-fmt-all espeak-ng)" >&2; exit 1; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

rate=22050
# -R: the same noise every run, so regenerating an unchanged sound changes no bytes.
sx() { sox -R -V1 "$@"; }
# A raw synth into a temporary file: raw NAME SECONDS synth-arguments... [effects]
raw() { local name=$1; shift; sx -n -r $rate -c 1 -b 16 "$tmp/$name.wav" "$@"; }
# The finished clip: mono, 22 kHz, normalised a little below full scale, low-quality Vorbis.
finish() {  # finish NAME INPUT [effects...]
  local name=$1 input=$2; shift 2
  sx "$input" -r $rate -c 1 -C 0 "$out/$name.ogg" "$@" gain -n -1
}
say() {  # say NAME VOICE SPEED PITCH "words" [sox effects]
  local name=$1 voice=$2 speed=$3 pitch=$4 words=$5; shift 5
  espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$tmp/$name.wav" "$words"
  finish "$name" "$tmp/$name.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse "$@"
}
# One note of a tune: note NAME WAVE NOTE SECONDS
note() { raw "$1" synth "$4" "$2" "$3" fade q 0.005 "$4" 0.08; }
join() { local name=$1; shift; sx "$@" "$tmp/$name.wav"; }

gen_click() { raw c synth 0.05 sine 1400 fade q 0 0.05 0.045; finish click "$tmp/c.wav" pad 0 0.05; }
gen_typing() {
  raw k synth 0.018 whitenoise highpass 2500 fade q 0 0.018 0.015
  raw gap synth 0.09 sine 0 vol 0
  join t "$tmp/k.wav" "$tmp/gap.wav" "$tmp/k.wav" "$tmp/gap.wav" "$tmp/k.wav" "$tmp/gap.wav" "$tmp/k.wav"
  finish typing "$tmp/t.wav" pad 0 0.05
}
gen_victory() {
  note v1 pluck C5 0.18; note v2 pluck E5 0.18; note v3 pluck G5 0.18
  raw v4 synth 1.6 pluck C5 synth 1.6 pluck mix E5 synth 1.6 pluck mix G5 fade q 0 1.6 1.2
  join v "$tmp/v1.wav" "$tmp/v2.wav" "$tmp/v3.wav" "$tmp/v4.wav"
  finish victory "$tmp/v.wav" reverb 30 pad 0 0.3
}
gen_defeat() {
  note d1 triangle G4 0.45; note d2 triangle F#4 0.45; note d3 triangle F4 0.45
  raw d4 synth 1.4 triangle E4 fade q 0 1.4 1.1
  join d "$tmp/d1.wav" "$tmp/d2.wav" "$tmp/d3.wav" "$tmp/d4.wav"
  finish defeat "$tmp/d.wav" reverb 40 pad 0 0.2
}
gen_explosion() {
  raw e synth 1.6 brownnoise synth 1.6 sine mix 45 fade p 0 1.6 1.5 lowpass 900 overdrive 12
  finish explosion "$tmp/e.wav" reverb 50 pad 0 0.2
}
gen_pickup() {
  note p1 square E6 0.08; note p2 square B6 0.14
  join p "$tmp/p1.wav" "$tmp/p2.wav"; finish pickup "$tmp/p.wav" vol 0.6 pad 0 0.08
}
gen_pickup_health() {
  note h1 sine C6 0.1; note h2 sine E6 0.1; note h3 sine G6 0.14
  join h "$tmp/h1.wav" "$tmp/h2.wav" "$tmp/h3.wav"; finish pickup_health "$tmp/h.wav" pad 0 0.06
}
gen_complete() {
  note m1 pluck G5 0.15; raw m2 synth 0.8 pluck C6 synth 0.8 pluck mix E6 fade q 0 0.8 0.6
  join m "$tmp/m1.wav" "$tmp/m2.wav"; finish complete "$tmp/m.wav" reverb 20
}
gen_coins() {
  note o1 square B5 0.07; note o2 square E6 0.16
  join o "$tmp/o1.wav" "$tmp/o2.wav"; finish coins "$tmp/o.wav" vol 0.5
}

# Spoken lines: a commander for the results, a rough enemy for the taunts.
gen_mission_complete_1() { say mission_complete_1 en-us 150 40 "Mission complete." reverb 20; }
gen_mission_complete_2() { say mission_complete_2 en-us 155 45 "Well done, soldier. Area secured." reverb 20; }
gen_mission_failed_1() { say mission_failed_1 en-us 140 30 "Mission failed." reverb 20; }
gen_mission_failed_2() { say mission_failed_2 en-us 140 25 "You have been defeated." reverb 20; }
gen_ready_1() { say ready_1 en-us 150 45 "Get ready!" reverb 20; }
gen_ready_2() { say ready_2 en-us 160 50 "Ready. Go!" reverb 20; }
gen_taunt_first() { say taunt_first en-us+m3 150 20 "First kill!" overdrive 5; }
gen_taunt_second() { say taunt_second en-us+m3 150 20 "Double kill!" overdrive 5; }
gen_taunt_third() { say taunt_third en-us+m3 150 20 "Triple kill!" overdrive 5; }
gen_taunt_a() { say taunt_a en-us+m3 145 15 "Is that all you have got?" overdrive 5; }
gen_taunt_b() { say taunt_b en-us+m3 150 15 "Too easy!" overdrive 5; }
gen_praise() { say praise en-us 160 50 "Nice shot!" reverb 20; }

# Weapons: a noise crack over a low thump, longer and darker for heavier guns.
shot() {  # shot NAME SECONDS LOWPASS THUMP_HZ
  raw "$1" synth "$2" whitenoise synth "$2" sine mix "$4" fade p 0 "$2" "$2" lowpass "$3" overdrive 10
  finish "$1" "$tmp/$1.wav" reverb 25
}
gen_shot_pistol() { shot shot_pistol 0.25 4000 120; }
gen_shot_rifle() { shot shot_rifle 0.3 3000 90; }
gen_shot_shotgun() { shot shot_shotgun 0.5 1800 70; }
gen_shot_sniper() { shot shot_sniper 0.7 2500 60; }
gen_empty() { raw x synth 0.03 square 900 fade q 0 0.03 0.025 highpass 600; finish empty "$tmp/x.wav" pad 0 0.05; }
reload() {  # reload NAME GAP: the magazine out, a pause, the magazine in and the bolt
  raw r1 synth 0.04 whitenoise bandpass 1800 400h fade q 0 0.04 0.035
  raw r2 synth 0.06 whitenoise bandpass 1200 300h fade q 0 0.06 0.05
  raw gap synth "$2" sine 0 vol 0
  raw gap2 synth 0.15 sine 0 vol 0
  join "$1" "$tmp/r1.wav" "$tmp/gap.wav" "$tmp/r2.wav" "$tmp/gap2.wav" "$tmp/r1.wav"
  finish "$1" "$tmp/$1.wav"
}
gen_reload_1() { reload reload_1 0.45; }
gen_reload_2() { reload reload_2 0.7; }
gen_grenade_pin() { raw g synth 0.08 square 2200 fade q 0 0.08 0.07 highpass 1500; finish grenade_pin "$tmp/g.wav" pad 0 0.05; }
gen_footstep() { raw f synth 0.09 brownnoise fade p 0 0.09 0.08 lowpass 500; finish footstep "$tmp/f.wav"; }

# The player hurt: short low voiced grunts.
gen_pain_1() { say pain_1 en-us 180 10 "ugh" pitch -200 overdrive 4; }
gen_pain_2() { say pain_2 en-us 200 5 "ah!" pitch -300 overdrive 4; }
gen_pain_3() { say pain_3 en-us 170 15 "oof" pitch -250 overdrive 4; }

# The fight: the hit marker's tick, a blade on a raised weapon, a knife swing, the player's
# last breath, bullet time going in and out, and the air-support jets passing over.
gen_hitmarker() { raw h synth 0.05 square 2600 fade q 0 0.05 0.04 highpass 1800; finish hitmarker "$tmp/h.wav" vol 0.7 pad 0 0.03; }
gen_block() { raw k synth 0.25 pluck 1800 synth 0.25 whitenoise mix fade p 0 0.25 0.22 bandpass 2500 800h; finish block "$tmp/k.wav"; }
gen_swing() { raw s synth 0.22 pinknoise highpass 900 lowpass 2400 fade q 0.03 0.22 0.12; finish swing "$tmp/s.wav" vol 0.6; }
gen_die() { say die en-us 110 5 "aaargh" pitch -300 overdrive 6 reverb 30; }
gen_bullet_time_in() { raw b synth 0.7 sine 900-200 fade q 0.02 0.7 0.3 reverb 40; finish bullet_time_in "$tmp/b.wav"; }
gen_bullet_time_out() { raw b synth 0.5 sine 200-900 fade q 0.02 0.5 0.2 reverb 40; finish bullet_time_out "$tmp/b.wav"; }
gen_jets() { raw j synth 3.0 brownnoise synth 3.0 pinknoise mix fade q 1.0 3.0 1.5 lowpass 1200 tremolo 0.4 30; finish jets "$tmp/j.wav"; }

# The dog: a falling buzz through a mouth-like band, roughened.
bark() {  # bark NAME HIGH_HZ LOW_HZ
  raw "$1" synth 0.16 sawtooth "$2-$3" synth 0.16 pinknoise mix fade q 0.01 0.16 0.08 bandpass 900 600h overdrive 15
  finish "$1" "$tmp/$1.wav" pad 0 0.05
}
gen_bark_1() { bark bark_1 650 300; }
gen_bark_2() { bark bark_2 750 350; }
gen_growl() { raw w synth 0.8 sawtooth 90 tremolo 18 60 lowpass 700 overdrive 10 fade q 0.1 0.8 0.3; finish growl "$tmp/w.wav"; }

# The start-of-round countdown: three short beeps, then a longer higher one.
gen_beep() { raw b synth 0.15 sine 880 fade q 0.005 0.15 0.03; finish beep "$tmp/b.wav"; }
gen_beep_go() { raw b synth 0.45 sine 1320 fade q 0.005 0.45 0.1; finish beep_go "$tmp/b.wav"; }

# Music: two-bar loops that join without a click (no fades at the ends, whole periods).
gen_music_menu() {
  local bar=()
  for n in A3 C4 E4 C4 F3 A3 C4 A3 G3 B3 D4 B3 E3 G#3 B3 E4; do
    note "mm$n${#bar[@]}" triangle "$n" 0.25; bar+=("$tmp/mm$n${#bar[@]}.wav")
  done
  join mm "${bar[@]}"; finish music_menu "$tmp/mm.wav" vol 0.7
}
gen_music_battle() {
  local bar=()
  for n in E2 E2 E3 E2 G2 E2 A2 B2 E2 E2 E3 E2 D3 B2 G2 F#2; do
    note "mb$n${#bar[@]}" square "$n" 0.2; bar+=("$tmp/mb$n${#bar[@]}.wav")
  done
  join mbn "${bar[@]}"
  raw kick synth 0.2 sine 60 fade p 0 0.2 0.18
  local kicks=(); for _ in $(seq 16); do kicks+=("$tmp/kick.wav"); done
  join mbk "${kicks[@]}"
  sx -m "$tmp/mbn.wav" "$tmp/mbk.wav" "$tmp/mb.wav" lowpass 1500
  finish music_battle "$tmp/mb.wav" vol 0.6
}

all=$(declare -F | awk '{print $3}' | grep '^gen_' | sed 's/^gen_//')
wanted=("$@")
[ ${#wanted[@]} -eq 0 ] && read -r -a wanted <<<"$(echo $all)"
for name in "${wanted[@]}"; do
  declare -F "gen_$name" >/dev/null || { echo "gen_sounds: no recipe for '$name'" >&2; exit 1; }
  "gen_$name"
done

# clips.json: every .ogg in the folder by name, with its length in seconds.
{
  echo "{"
  first=1
  for f in "$out"/*.ogg; do
    name=$(basename "$f" .ogg)
    len=$(soxi -D "$f")
    [ $first -eq 1 ] || echo ","
    first=0
    printf ' "%s": %.3f' "$name" "$len"
  done
  echo
  echo "}"
} >"$out/clips.json"
echo "gen_sounds: $(ls "$out"/*.ogg | wc -l) clips, $(du -ch "$out"/*.ogg | tail -1 | cut -f1) in $out"
