#!/usr/bin/env bash
# Prints how many cores this process may keep busy: the cores its CPU
# affinity allows (taskset, a cpuset) and, below that, its control group's
# CPU quota rounded up (a container's or a CI runner's share of a host), as
# cgroup v2 (cpu.max) or v1 (cpu.cfs_quota_us) sets it on its group or on any
# group above it. The machine's online cores count only where neither limits.
set -euo pipefail

# nproc reads the affinity mask, but yields to OpenMP's variables.
cores=$(env -u OMP_NUM_THREADS -u OMP_THREAD_LIMIT nproc)

# The quota of one group folder, in whole cores rounded up; nothing when the
# folder sets none.
quota_of() {
  local folder=$1 quota period
  if [ -r "$folder/cpu.max" ]; then
    read -r quota period <"$folder/cpu.max" || return 0
  elif [ -r "$folder/cpu.cfs_quota_us" ] && [ -r "$folder/cpu.cfs_period_us" ]; then
    quota=$(<"$folder/cpu.cfs_quota_us")
    period=$(<"$folder/cpu.cfs_period_us")
  else
    return 0
  fi
  case $quota in max | -1 | "") return 0 ;; esac
  [ "${period:-0}" -gt 0 ] || return 0
  echo $(((quota + period - 1) / period))
}

# Each group of the process (one line "id:controllers:path" per hierarchy)
# and the groups above it, up to the root of the mounted hierarchy.
while IFS=: read -r _ controllers path; do
  if [ -z "$controllers" ]; then
    root=/sys/fs/cgroup
  elif [[ ,$controllers, == *,cpu,* ]]; then
    root=""
    for candidate in "/sys/fs/cgroup/$controllers" /sys/fs/cgroup/cpu /sys/fs/cgroup/cpu,cpuacct; do
      if [ -d "$candidate" ]; then root=$candidate; break; fi
    done
    [ -n "$root" ] || continue
  else
    continue
  fi
  folder=$root${path%/}
  # A group namespace shows the process its own group as "/": the root
  # folder is then the group itself.
  [ -d "$folder" ] || folder=$root
  while :; do
    quota=$(quota_of "$folder")
    if [ -n "$quota" ] && [ "$quota" -lt "$cores" ]; then
      cores=$((quota > 0 ? quota : 1))
    fi
    case $folder in "$root"/*) folder=${folder%/*} ;; *) break ;; esac
  done
done </proc/self/cgroup

echo "$cores"
