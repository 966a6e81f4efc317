export type ClientPlatform = 'windows' | 'mac' | 'linux' | 'web';

// Sent with every request as "X-Client-Platform". The desktop shell's web view reports
// its operating system in the user-agent; Linux builds run GTK/WebKit.
export function detect_client_platform(env: { in_desktop_shell: boolean; user_agent: string }): ClientPlatform {
  if (!env.in_desktop_shell) return 'web';
  if (env.user_agent.includes('Windows')) return 'windows';
  if (env.user_agent.includes('Mac')) return 'mac';
  return 'linux';
}
