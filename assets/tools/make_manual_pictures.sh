#!/usr/bin/env bash
# The pictures of the manual pages: the app's own screens in each manual
# language, drawn by the window program from scripted states. Run from the
# repository root after a build:
#     assets/tools/make_manual_pictures.sh build/debug/duelboard assets/pictures/manual
set -euo pipefail
app=${1:?the duelboard program}
out=${2:?the folder for the pictures}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each picture starts from a store of its own, past the first-run welcome.
lang_en=('call AdCS.FirstB')
lang_ct=('call AdCS.FirstB' 'call LanguageChange.LanguageCTUpdate')
lang_cs=('call AdCS.FirstB' 'call LanguageChange.LanguageCSUpdate')
lang_jp=('call AdCS.FirstB' 'call LanguageChange.LanguageJPUpdate')

shot() {  # NAME, then the script's lines
  local name=$1
  shift
  for lang in en ct cs jp; do
    local switch="lang_${lang}[@]"
    printf '%s\n' "${!switch}" "$@" > "$work/$name.drive"
    rm -f "$work"/store.sqlite*
    "$app" --store "$work/store.sqlite" --script "$work/$name.drive" --screenshot "$out/${name}_$lang.png" --after 1.5 --size 640x360 >/dev/null
  done
}

shot board
shot pad 'call Manager.SwitchmaintoP1cal' 'call Manager.InputP1Number "1"' 'call Manager.InputP1Number "0"' \
  'call Manager.InputP1Number "0"' 'call Manager.InputP1Number "0"'
shot counter 'call Manager.Counter1B' 'press #Slot2' 'call Counter.Counter1PB' 'call Counter.Counter1PB' \
  'call Counter.Counter1SwitchB' 'call Counter.Counter1PB' 'press #Slot5' 'call Counter.Counter1PB'
shot coin 'call Manager.CoinB' 'call Coin.CoinAdd' 'call Coin.CoinAdd'
shot reset 'call Manager.ResetB'
shot match 'call Manager.MatchB' 'call Manager.MatchP1Add' 'call Manager.MatchP2Add' 'call Manager.MatchP2Add'
shot turn 'call Manager.TurnAdd' 'call Manager.TurnAdd' 'call Manager.PhaseB' 'call Manager.PhaseAdd' \
  'call Manager.TimerB' 'call Manager.TimerMatchB' 'call Manager.TimerTurnB'
shot menu 'call Manager.MenuB'
