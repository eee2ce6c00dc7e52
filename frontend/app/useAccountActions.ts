import { useCallback, useEffect, useRef, useState } from 'react';
import { translate } from '../i18n';
import type { TogetherSession } from '../model/TogetherSession';
import { signOutNotice, type OnlineWiring } from '../online/OnlineServices';
import { useTogether } from '../online/useTogether';

export interface SignInProblem {
  readonly message: string;
  readonly link?: string;
}

export interface AccountActions {
  /** a browser sign-in is running */
  readonly signingIn: boolean;
  /** the signed-in user's name, once known */
  readonly user: string | undefined;
  /** why the last sign-in failed, with the page to open by hand when the browser did not open */
  readonly problem: SignInProblem | undefined;
  /** true when signed in afterwards; a second call while one runs cancels it and answers false */
  signIn(): Promise<boolean>;
  signOut(): Promise<void>;
}

/** The root's Sign in and Sign out, with the notices that tell how they went. */
export function useAccountActions(
  online: OnlineWiring | undefined,
  together: TogetherSession | undefined,
  showNotice: (text: string, hold?: boolean) => void,
  clearNotice: () => void,
): AccountActions {
  useTogether(together);
  const [signingIn, setSigningIn] = useState(false);
  const [problem, setProblem] = useState<SignInProblem | undefined>(undefined);
  const running = useRef(false);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const signIn = useCallback(async () => {
    if (!online) return false;
    if (running.current) {
      online.cancelSignIn();
      return false;
    }
    running.current = true;
    setSigningIn(true);
    setProblem(undefined);
    showNotice(translate('Finish signing in in your browser'), true);
    const result = await online.signIn();
    running.current = false;
    if (!mounted.current) return result.ok;
    setSigningIn(false);
    if (result.ok) showNotice(translate('Signed in as {{name}}', { name: result.user }));
    // a cancelled sign-in says nothing, but the held "finish in your browser" must go
    else if (result.reason === 'cancelled') clearNotice();
    else {
      showNotice(result.message);
      setProblem(result.link === undefined ? { message: result.message } : { message: result.message, link: result.link });
    }
    return result.ok;
  }, [online, showNotice, clearNotice]);

  const signOut = useCallback(async () => {
    if (!online) return;
    const forgotten = await online.signOut();
    if (mounted.current) showNotice(signOutNotice(forgotten));
  }, [online, showNotice]);

  return { signingIn, user: together?.user ?? online?.user(), problem, signIn, signOut };
}
