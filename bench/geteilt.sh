#!/usr/bin/env bash
# The share rows of bench_zeigerle on sshfs, its SFTP server on loopback reached through the
# project's delay proxy (5 ms each way, 10 ms a round trip: an office VPN, a busy Wi-Fi):
#   bench/geteilt.sh BENCH_ZEIGERLE [DELAY_MS]
# Server, keys, proxy and mount live in one temporary folder and go with it. Needs root for the
# FUSE mount; says so and ends with 0 where something is missing, as a benchmark is no test.
set -u
programm=$1
ms=${2:-5}
PATH=$PATH:/usr/sbin:/sbin
fehlt() { echo "share rows skipped: $*"; exit 0; }
[ "$(id -u)" = 0 ] || fehlt "needs root (a FUSE mount of a server on loopback)"
[ -c /dev/fuse ] || fehlt "/dev/fuse is missing"
for p in sshd ssh-keygen sshfs fusermount3 ss python3; do
    command -v "$p" >/dev/null || fehlt "$p is missing"
done
hier=$(cd "$(dirname "$0")" && pwd)
T=$(mktemp -d /tmp/zeigerle-bench-geteilt-XXXXXX) || exit 1
dienste=()
aufraeumen() {
    set +e
    mountpoint -q "$T/rechner" && { fusermount3 -u "$T/rechner" || umount -l "$T/rechner"; }
    for p in "${dienste[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$T"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM HUP

freier_port() {
    local port
    while :; do
        port=$((20000 + RANDOM % 40000))
        ss -Htln "sport = :$port" | grep -q . || { echo "$port"; return; }
    done
}
warte_auf_port() {
    for _ in $(seq 100); do
        ss -Htln "sport = :$1" | grep -q . && return 0
        sleep 0.05
    done
    return 1
}

ssh-keygen -q -t ed25519 -N '' -f "$T/wirt" && ssh-keygen -q -t ed25519 -N '' -f "$T/nutzer" || exit 1
cp "$T/nutzer.pub" "$T/authorized_keys"
[ -d /run/sshd ] || mkdir -m 755 /run/sshd
mkdir "$T/freigabe" "$T/rechner"
sshport=$(freier_port)
cat >"$T/sshd_config" <<EOC
Port $sshport
ListenAddress 127.0.0.1
HostKey $T/wirt
AuthorizedKeysFile $T/authorized_keys
PidFile none
PermitRootLogin prohibit-password
AllowUsers root
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
EOC
"$(command -v sshd)" -D -e -f "$T/sshd_config" 2>"$T/sshd.log" &
dienste+=($!)
warte_auf_port "$sshport" || { cat "$T/sshd.log"; exit 1; }
proxyport=$(freier_port)
python3 "$hier/verzoegerung.py" "$proxyport" "$sshport" "$ms" >"$T/proxy.log" 2>&1 &
dienste+=($!)
warte_auf_port "$proxyport" || { cat "$T/proxy.log"; exit 1; }
echo "[127.0.0.1]:$proxyport $(cut -d' ' -f1,2 "$T/wirt.pub")" >"$T/known_hosts"
# sshfs's own caching left as it is: as people mount.
sshfs -f -F /dev/null -p "$proxyport" \
    -o IdentityFile="$T/nutzer",IdentitiesOnly=yes,BatchMode=yes \
    -o UserKnownHostsFile="$T/known_hosts",GlobalKnownHostsFile=/dev/null,StrictHostKeyChecking=yes \
    "root@127.0.0.1:$T/freigabe" "$T/rechner" 2>"$T/sshfs.log" &
dienste+=($!)
for _ in $(seq 200); do mountpoint -q "$T/rechner" && break; sleep 0.05; done
mountpoint -q "$T/rechner" || { cat "$T/sshfs.log"; exit 1; }
echo "sshfs through a delay of $ms ms each way"
"$programm" --teilen "$T/rechner" "${@:3}"
