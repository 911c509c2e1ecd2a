# Makes a private copy of the program folder for one test run and prints its path: what a test
# changes there (a skin it damages, a clip it moves away), or a crash part-way through, never
# reaches the shared folder or another suite. The other suites' executables stay behind. The copy
# stands beside the folder, so that paths relative to it lead where they led from the folder.
copy_program_folder() {
  local from=$1 copy entry
  # Anything but a built program folder (an empty argument would name the root) is refused
  # before a byte is copied.
  if [ ! -f "$from/Vantrel.exe" ]; then
    echo "not a program folder: '$from'" >&2
    return 1
  fi
  copy=$(mktemp -d "$(dirname "$from")/run.XXXXXX")
  for entry in "$from"/*; do
    case ${entry##*/} in
    *_tests.exe | vantrel_bench.exe | bare_window*.exe) ;;
    *) cp -r "$entry" "$copy/" ;;
    esac
  done
  echo "$copy"
}
