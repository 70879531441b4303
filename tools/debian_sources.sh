# tools/debian_sources.sh (sourced, not run)
# Fetches Debian source packages through apt-get source with a private
# sources list and lists folder: one deb-src entry for each deb entry of
# the machine's own apt sources, so nothing names a mirror here. Where the
# version asked for is not reachable as source (a security suite without
# source files), the main suite's version of the package is taken.
# Used by tools/windows_libs.sh and tools/web_libs.sh:
#   debian_sources_init APT-DIR LOG   once, before any fetch
#   debian_source_fetch PACKAGE VERSION WORK
#     unpacks the source into WORK/PACKAGE and prints the version it got
#   debian_source_fetch_once NAME PACKAGE VERSION WORK PREFIX
#     the same unless PREFIX/.done-NAME says NAME is built; prints the
#     version built either way (kept in PREFIX/.version-NAME)
#   debian_source_version PACKAGE
#     the source version behind an installed binary package

debian_sources_init() {
  debian_apt_dir=$1
  debian_log=$2
  rm -rf "$debian_apt_dir/parts"
  mkdir -p "$debian_apt_dir/lists/partial" "$debian_apt_dir/archives/partial" "$debian_apt_dir/parts"
  {
    # One-line sources: "deb [options] URI suite components".
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
    done
    # deb822 sources: stanzas of "Types: deb" with URIs, Suites, Components.
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk '
        function flush() {
          if (types ~ /(^| )deb( |$)/ && uris != "")
            printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n%s\n", uris, suites, comps,
                   (signed != "" ? "Signed-By: " signed "\n" : "")
          types = uris = suites = comps = signed = ""
        }
        /^[[:space:]]*#/ { next }
        /^[[:space:]]*$/ { flush(); next }
        { key = $1; sub(/:$/, "", key); $1 = ""; sub(/^ /, "") }
        key == "Types" { types = $0 } key == "URIs" { uris = $0 } key == "Suites" { suites = $0 }
        key == "Components" { comps = $0 } key == "Signed-By" { signed = $0 }
        END { flush() }
      ' "$f" >"$debian_apt_dir/parts/$(basename "$f")"
    done
  } >"$debian_apt_dir/parts/one-line.list"
  debian_apt_options=(
    -o "Dir::Etc::SourceList=/dev/null"
    -o "Dir::Etc::SourceParts=$debian_apt_dir/parts"
    -o "Dir::State::Lists=$debian_apt_dir/lists"
    -o "Dir::Cache::Archives=$debian_apt_dir/archives"
    -o "APT::Sandbox::User=root"
  )
  apt-get "${debian_apt_options[@]}" update -qq >>"$debian_log" 2>&1 \
    || echo "$0: apt-get update reported errors (see $debian_log)" >&2
  debian_main_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
}

debian_source_fetch() {
  local package=$1 version=$2 work=$3
  local dir=$work/src-$package
  mkdir -p "$dir"
  if ! (cd "$dir" && apt-get "${debian_apt_options[@]}" source -qq "$package=$version" >>"$debian_log" 2>&1); then
    echo "$0: $package $version is not reachable as source; taking the $debian_main_suite suite's" >&2
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get "${debian_apt_options[@]}" source -qq "$package/$debian_main_suite" >>"$debian_log" 2>&1) \
      || { echo "$0: apt-get source $package failed (see $debian_log)" >&2; exit 1; }
  fi
  local unpacked
  unpacked=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  mv "$unpacked" "$work/$package"
  basename "$(find "$dir" -maxdepth 1 -name '*.dsc' | head -n 1)" .dsc | sed 's/^[^_]*_//'
}

debian_source_fetch_once() {
  local name=$1 package=$2 version=$3 work=$4 prefix=$5
  if [ -f "$prefix/.done-$name" ]; then
    cat "$prefix/.version-$name"
  else
    debian_source_fetch "$package" "$version" "$work" | tee "$prefix/.version-$name"
  fi
}

debian_source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}
