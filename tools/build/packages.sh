# Sourced by ./play and ./check, from the top of the checkout.

# install_packages GROUP...: installs what is missing of those groups of packages.txt.
install_packages() {
    local wanted=() missing=() group package
    for group in "$@"; do
        mapfile -t -O "${#wanted[@]}" wanted < <(sed -n "/^\[$group\]/,/^$/{/^[a-z]/p}" packages.txt)
    done
    if ! command -v apt-get >/dev/null; then
        echo "This is not a Debian system. The build needs what these Debian 12 packages provide: ${wanted[*]}" >&2
        return
    fi
    # One query for all of them: a query a package costs a start of ./play half a second.
    local installed
    installed=" $(dpkg-query -W -f '${Package}:${db:Status-Status} ' "${wanted[@]}" 2>/dev/null || true)"
    for package in "${wanted[@]}"; do
        [[ $installed == *" $package:installed "* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
