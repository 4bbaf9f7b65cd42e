# Sourced by the build commands: sizes the build's two job pools from the memory available now. A link of
# a sanitized test program takes about 2.5 GB and a compile up to 1 GB, so the links get half of the memory
# (one link per 5 GB of it, at least one) and the compiles what the links leave (one per GB, at least one,
# at most one per processor): all of them running at once still fit. What is left under a cgroup's memory
# limit counts when it is lower (a container's, or a scope's such as systemd-run -p MemoryMax=8G).
# KQ_LINK_JOBS and KQ_COMPILE_JOBS in the environment set the figures instead.
# Sets link_jobs, compile_jobs, link_pool_line (the line that names the figures) and link_pool_args (the
# cmake arguments that make Ninja's pools "link" and "compile" of those sizes and put every link and every
# compile in its pool).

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

link_memory_mb=$(available_memory_mb)
if [[ -n ${KQ_LINK_JOBS:-} ]]; then
  link_jobs=$KQ_LINK_JOBS
else
  link_jobs=$((link_memory_mb / 5120))
  ((link_jobs >= 1)) || link_jobs=1
  ((link_jobs <= $(nproc))) || link_jobs=$(nproc)
fi
if [[ -n ${KQ_COMPILE_JOBS:-} ]]; then
  compile_jobs=$KQ_COMPILE_JOBS
else
  compile_jobs=$(((link_memory_mb - link_jobs * 2560) / 1024))
  ((compile_jobs >= 1)) || compile_jobs=1
  ((compile_jobs <= $(nproc))) || compile_jobs=$(nproc)
fi
link_pool_line="link jobs: $link_jobs at a time, compile jobs: $compile_jobs ($((link_memory_mb / 1024)) GB available: \
a link counted at 2.5 GB, a compile at 1 GB)"
link_pool_args=(-DCMAKE_JOB_POOLS="link=$link_jobs;compile=$compile_jobs" -DCMAKE_JOB_POOL_LINK=link
                -DCMAKE_JOB_POOL_COMPILE=compile)
