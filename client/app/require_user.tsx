import { Navigate, Outlet, useLocation } from 'react-router';
import { useSession } from '../session/session_context';

// Screens wait for the session; without a user they send people to sign in.
export function RequireUser() {
  const { user, loading } = useSession();
  const { pathname } = useLocation();
  if (loading) return null;
  if (!user) return <Navigate to="/login" replace />;
  if (user.onboardingPending && pathname !== '/onboarding') return <Navigate to="/onboarding" replace />;
  return <Outlet />;
}

export function RequireAdmin() {
  const { user } = useSession();
  return user?.isSystemAdmin ? <Outlet /> : <Navigate to="/" replace />;
}
