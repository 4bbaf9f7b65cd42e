# Sourced by the build commands: sizes the link pool from the memory available now. A link of a
# sanitized test program takes about 2 GB, so one link runs per 2.5 GB available (at least one, at most
# one per processor), while compiles keep one job per processor. What is left under a cgroup's memory
# limit counts when it is lower (a container's, or a scope's such as systemd-run -p MemoryMax=8G).
# KQ_LINK_JOBS in the environment sets the figure instead.
# Sets link_jobs, link_pool_line (the line that names the figure) and link_pool_args (the cmake arguments
# that make Ninja's pool "link" of that size and put every link in it).

# Prints what is left under the memory limit of the cgroup folder $1, in MB, or nothing when it has no
# limit. File pages the kernel can drop count as free, as in MemAvailable.
cgroup_memory_left_mb() {
  local dir=$1 limit used inactive
  if [[ -r $dir/memory.max && -r $dir/memory.current ]]; then
    limit=$(<"$dir/memory.max")
    used=$(<"$dir/memory.current")
    inactive=$(awk '$1 == "inactive_file" { print $2 }' "$dir/memory.stat" 2>/dev/null)
  elif [[ -r $dir/memory.limit_in_bytes && -r $dir/memory.usage_in_bytes ]]; then
    limit=$(<"$dir/memory.limit_in_bytes")
    used=$(<"$dir/memory.usage_in_bytes")
    inactive=$(awk '$1 == "total_inactive_file" { print $2 }' "$dir/memory.stat" 2>/dev/null)
  else
    return 0
  fi
  # "max" (version 2) or a figure near 2^63 (version 1) is no limit.
  [[ $limit =~ ^[0-9]+$ ]] && ((limit < 1 << 62)) || return 0
  local left=$((limit - used + ${inactive:-0}))
  ((left > 0)) || left=0
  echo $((left / 1048576))
}

# Prints the memory available to this process in MB: MemAvailable, or less where the limit of its own
# cgroup or of one above it leaves less.
available_memory_mb() {
  local available
  available=$(($(awk '$1 == "MemAvailable:" { print $2 }' /proc/meminfo) / 1024))
  local hierarchy controllers path mount dir left
  while IFS=: read -r hierarchy controllers path; do
    if [[ $hierarchy == 0 ]]; then
      mount=/sys/fs/cgroup
      [[ -e $mount/cgroup.controllers ]] || mount=/sys/fs/cgroup/unified
    elif [[ ,$controllers, == *,memory,* ]]; then
      mount=/sys/fs/cgroup/memory
    else
      continue
    fi
    dir=$mount${path%/}
    # The process's own cgroup, then each one above it up to the root the mount shows.
    while [[ $dir == "$mount"* ]]; do
      left=$(cgroup_memory_left_mb "$dir")
      [[ -n $left ]] && ((left < available)) && available=$left
      [[ $dir == "$mount" ]] && break
      dir=${dir%/*}
    done
  done </proc/self/cgroup
  echo "$available"
}

if [[ -n ${KQ_LINK_JOBS:-} ]]; then
  link_jobs=$KQ_LINK_JOBS
  link_pool_line="link jobs: $link_jobs at a time (KQ_LINK_JOBS), compile jobs: $(nproc)"
else
  link_memory_mb=$(available_memory_mb)
  link_jobs=$((link_memory_mb / 2560))
  ((link_jobs >= 1)) || link_jobs=1
  ((link_jobs <= $(nproc))) || link_jobs=$(nproc)
  link_pool_line="link jobs: $link_jobs at a time ($((link_memory_mb / 1024)) GB available, one link per 2.5 GB), compile jobs: $(nproc)"
fi
link_pool_args=(-DCMAKE_JOB_POOLS="link=$link_jobs" -DCMAKE_JOB_POOL_LINK=link)
